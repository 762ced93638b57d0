#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/StateButton.h"
#include "game/ui/widgets/ProgressBars.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Game::WorkerZone::Managers {
class QueenManager;
}

namespace Modules::Game::WorkerZone::UI {

// The header's queen: her level, her way to the next one, and the level-up button in the bar's place once
// she has the experience for it.
class HeaderPanelQueen : public Engine::Component {
public:

    Engine::ObjectRef<Engine::Text> textLevel{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::RectTransform> progressBarWrapper{Engine::kOptionalRef};
    Engine::ObjectRef<Game::UI::Widgets::ProgressBarWithEndCaps> progressBar{Engine::kOptionalRef};
    Engine::ObjectRef<Framework::UI::Widgets::StateButton> levelUpButton{Engine::kOptionalRef};
    // The label's text key; its placeholder {level} takes the queen's level.
    std::string locaLevel;

    void Awake() override;

    std::int32_t zoneId() const { return zoneId_; }
    void SetZoneId(std::int32_t zoneId);

    void UpdateAll();
    void UpdateLevel();
    void UpdateProgressBar();
    void UpdateButtons();
    // Opens the level-up popup while the queen can level up.
    void ShowQueenLevelUpPopup();

    // 1 at her top level, else her share of the way from this level to the next.
    float Progress() const;

    template <class V>
    void Visit(V& v) {
        v("textLevel", textLevel);
        v("progressBarWrapper", progressBarWrapper);
        v("progressBar", progressBar);
        v("levelUpButton", levelUpButton);
        v("locaLevel", locaLevel);
    }

private:
    std::int32_t zoneId_ = -1;
    Engine::Ref<Managers::QueenManager> queens_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    Engine::Ref<Framework::UI::Popups::PopupManager> popups_;
};

}  // namespace Modules::Game::WorkerZone::UI
