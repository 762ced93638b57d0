#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Game::Missions::Managers {
class MissionManager;
}

namespace Modules::Game::Missions::UI {

// The HUD button that opens "missions". Its badge counts the missions still running; its ready mark shows
// while a finished mission waits to be collected.
class MissionsButton : public Framework::UI::Widgets::SubmitButton {
public:
    Engine::ObjectRef<Engine::GameObject> panelIndicator{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textIndicator{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::GameObject> panelReady{Engine::kOptionalRef};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // A save replaced by a load or the console raises no change: the counts are compared every frame.
    void Update() override;

    void ShowMissions();
    void UpdateIndicator();

    template <class V>
    void Visit(V& v) {
        SubmitButton::Visit(v);
        v("panelIndicator", panelIndicator);
        v("textIndicator", textIndicator);
        v("panelReady", panelReady);
    }

private:
    Engine::Ref<Managers::MissionManager> missions_;
    Engine::Ref<Framework::UI::Popups::PopupManager> popups_;
    int shownPending_ = -1;
    int shownReady_ = -1;
};

}  // namespace Modules::Game::Missions::UI
