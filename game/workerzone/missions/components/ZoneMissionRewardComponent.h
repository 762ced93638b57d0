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

// Pays every completed zone mission exactly once. While the worker-zone screen is shown and an item of that
// mission is on it (not already on its way out), the item is handed the reward and sends it to the balance
// as it slides out; otherwise (no screen, the header still moving in, the item gone or leaving) the reward is
// credited at once. One listener decides, so the order of subscribers cannot pay twice or not at all.
// Placed beside the zone-mission manager.
class ZoneMissionRewardComponent : public Engine::Component {
public:
    static constexpr const char* kWorkerZoneScreenId = "workerzone_screen";

    void Awake() override;

    template <class V>
    void Visit(V&) {}

private:
    void OnZoneMissionComplete(const WorkerZone::Events::ZoneMissionCompleteEvent& e);

    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screenManager_;
};

}  // namespace Modules::Game::WorkerZone::Missions::Components
