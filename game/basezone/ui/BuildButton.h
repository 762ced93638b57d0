#pragma once

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Game::BaseZone::UI {

// The base zone screen's button that opens the list of buildings; its icon swings while a construction runs.
class BuildButton : public Framework::UI::Widgets::SubmitButton {
public:
    static constexpr float kSwingDegrees = -25;
    static constexpr float kSwingSeconds = 0.3f;

    Engine::ObjectRef<Engine::Image> imageIcon;

    void PlayAnimation();
    // The icon stays where it is.
    void StopAnimation();
    void SetIsInProgress(bool value);
    bool isPlaying() const { return swing_.Get() != nullptr; }

    template <class V>
    void Visit(V& v) {
        SubmitButton::Visit(v);
        v("imageIcon", imageIcon);
    }

private:
    Engine::Ref<Engine::Tween> swing_;
};

}  // namespace Modules::Game::BaseZone::UI
