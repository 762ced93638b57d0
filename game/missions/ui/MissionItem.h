#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/advertisement/RewardedVideoButton.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/missions/events/MissionEvents.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/ui/widgets/ProgressBars.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Framework::UI::Screens {
class ScreenManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::Missions::Managers {
class MissionManager;
}
namespace Modules::Game::Particles {
class CurrencyParticleSystem;
}

namespace Modules::Game::Missions::UI {

// One row of the missions popup: title, objective, thumbnail, progress as a count and a bar, the time left
// and the button that collects the reward. Collecting sends the reward as coins from the thumbnail to the
// balance of the screen that is up, and they pay it as they land.
class MissionItem : public Engine::Component {
public:
    static constexpr float kRewardRadius = 100;
    static constexpr int kRewardParticles = 10;
    static constexpr float kRewardDelay = 0.1f;
    static constexpr const char* kWorldMapScreenId = "worldmap_screen";

    std::int32_t missionId = 0;  // set by the popup
    Engine::ObjectRef<Engine::Text> textTitle;
    Engine::ObjectRef<Engine::Text> textObjective;
    Engine::ObjectRef<Engine::Text> textAmount;
    Engine::ObjectRef<Engine::Image> imageThumbnail;
    Engine::ObjectRef<Game::UI::Widgets::ProgressBarWithEndCaps> progressBar;
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> collectButton;
    Engine::ObjectRef<Framework::Advertisement::RewardedVideoButton> rewardedVideoButton{
        Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textTimeLeft{Engine::kOptionalRef};

    void Awake() override;
    void Start() override;
    // The time left moves on by the second.
    void Update() override;

    void UpdateAll();
    void CollectMission();

    template <class V>
    void Visit(V& v) {
        v("missionId", missionId);
        v("textTitle", textTitle);
        v("textObjective", textObjective);
        v("textAmount", textAmount);
        v("imageThumbnail", imageThumbnail);
        v("progressBar", progressBar);
        v("collectButton", collectButton);
        v("rewardedVideoButton", rewardedVideoButton);
        v("textTimeLeft", textTimeLeft);
    }

private:
    void UpdateTimeLeft();
    void OnMissionCollect(const Events::MissionCollectEvent& e);
    // The coin pool of the screen that is up: the world map's first, as it carries the balances.
    Particles::CurrencyParticleSystem* FindParticleSystem() const;

    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    Engine::Ref<Managers::MissionManager> missions_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screens_;
    std::int32_t shownSecondsLeft_ = -1;
};

}  // namespace Modules::Game::Missions::UI
