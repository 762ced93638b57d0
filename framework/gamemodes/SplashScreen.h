#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/data/ObjectRef.h"
#include "engine/data/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/screens/ScreenBehaviour.h"

namespace Modules::Framework::GameModes {

// The first screen: loads the main scene in the background and shows how far it got.
class SplashScreen : public UI::Screens::ScreenBehaviour {
public:
    std::string sceneName;
    Engine::ObjectRef<Engine::Image> progressBar;  // its fill shows the progress
    Engine::ObjectRef<Engine::Text> progressLabel;
    float progress = 0;

    void Start() override;
    void Update() override;
    // Bar and label from `progress`; nothing without a bar.
    void Redraw();
    // "45%" for 0.45: whole percent, halves rounded away from zero.
    static std::string PercentText(float value);

    template <class V>
    void Visit(V& v) {
        ScreenBehaviour::Visit(v);
        v("sceneName", sceneName);
        v("progressBar", progressBar);
        v("progressLabel", progressLabel);
    }

private:
    enum class Stage { Idle, WaitingOneFrame, Loading, Done };
    Stage stage_ = Stage::Idle;
    std::int64_t startFrame_ = 0;
    std::shared_ptr<Engine::SceneLoadOperation> load_;
};

}  // namespace Modules::Framework::GameModes
