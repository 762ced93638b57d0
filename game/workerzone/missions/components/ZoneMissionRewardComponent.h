#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/workerzone/events/ZoneMissionEvents.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Framework::UI::Screens {
class ScreenManager;
}

namespace Modules::Game::WorkerZone::Missions::Components {

// Pays a completed zone mission's reward at once while no worker-zone screen is shown: the shown screen's
// mission item is the one that pays it then, so the reward is paid exactly once either way. Placed beside
// the zone-mission manager.
class ZoneMissionRewardComponent : public Engine::Component {
public:
    static constexpr const char* kWorkerZoneScreenId = "workerzone_screen";

    void Awake() override;

    template <class V>
    void Visit(V&) {}

private:
    void OnZoneMissionComplete(const WorkerZone::Events::ZoneMissionCompleteEvent& e);
    bool WorkerZoneScreenShown() const;

    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screenManager_;
};

}  // namespace Modules::Game::WorkerZone::Missions::Components
