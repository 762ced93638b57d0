#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "framework/advertisement/RewardedVideoButton.h"
#include "game/ui/widgets/CurrencyButton.h"

namespace Modules::Game::WorkerZone::Managers {
class BoosterManager;
}

namespace Modules::Game::WorkerZone::UI {

// The booster at the foot of the screen: the boost button while charges are left, and once they are spent
// the time until they refill and the video that refills them at once.
class FooterPanel : public Engine::Component {
public:
    Engine::ObjectRef<Game::UI::Widgets::BoostButton> boostButton{Engine::kOptionalRef};
    Engine::ObjectRef<Framework::Advertisement::RewardedVideoButton> rewardedVideoButton{
        Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textTimer{Engine::kOptionalRef};

    void Awake() override;
    // The timer runs every frame while the booster is empty.
    void Update() override;

    std::int32_t zoneId() const { return zoneId_; }
    void SetZoneId(std::int32_t zoneId);

    void UpdateTimer();
    void UpdateButtons();
    void UseBooster();
    void OnBoosterVideoRewarded();

    // Hours of the day, minutes and seconds, two digits each.
    static std::string FormatTimer(std::int64_t seconds);

    template <class V>
    void Visit(V& v) {
        v("boostButton", boostButton);
        v("rewardedVideoButton", rewardedVideoButton);
        v("textTimer", textTimer);
    }

private:
    std::int32_t zoneId_ = -1;
    Engine::Ref<Managers::BoosterManager> boosters_;
};

}  // namespace Modules::Game::WorkerZone::UI
