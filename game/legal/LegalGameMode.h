#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/gamemodes/GameModeBehaviour.h"

namespace Modules::Framework::GameModes {
class GameModeManager;
}
namespace Modules::Framework::Legal {
class LegalManager;
}
namespace Modules::Framework::Notifications {
class LoginNotificationManager;
}
namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Framework::UI::Screens {
class ScreenManager;
}
namespace Modules::Game::Tutorial::Managers {
class TutorialManager;
}

namespace Modules::Game::Common::Components {

// The first mode of every start. It renews the next day's reminders, then either asks for consent (the
// legal screen and popup, with nothing of the game running behind them) or sends the player on: to
// `gameModeIdNext` once the tutorial is done, else into worker zone 2 where the tutorial begins.
class LegalGameMode : public Framework::GameModes::GameModeBehaviour {
public:
    static constexpr std::int32_t kFirstZoneId = 2;

    std::string gameModeIdNext;
    std::string legalPopupId = "legal";
    std::string legalScreenId = "legal";

    LegalGameMode() { gameModeId = "legal"; }

    void Awake() override;
    void Activate(const Framework::GameModes::GameModeArgs* args) override;
    void Deactivate() override;

    // `isFirstLogin`: the answer was given just now in the popup, not read from an earlier start.
    void SwitchToNextGameMode(bool isFirstLogin = false);

    template <class V>
    void Visit(V& v) {
        GameModeBehaviour::Visit(v);
        v("gameModeIdNext", gameModeIdNext);
        v("legalPopupId", legalPopupId);
        v("legalScreenId", legalScreenId);
    }

private:
    Engine::Ref<Framework::GameModes::GameModeManager> gameModeManager_;
    Engine::Ref<Framework::Legal::LegalManager> legalManager_;
    Engine::Ref<Framework::Notifications::LoginNotificationManager> loginNotificationManager_;
    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screenManager_;
    Engine::Ref<Tutorial::Managers::TutorialManager> tutorialManager_;
};

}  // namespace Modules::Game::Common::Components
