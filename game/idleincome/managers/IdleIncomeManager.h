#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/legal/PlayGate.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/idleincome/dataobjects/IdleIncomeData.h"
#include "game/idleincome/events/ZoneIdleIncomeCollectEvent.h"
#include "game/zone/managers/ReturnIncomeService.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::GameState::Managers {
class GameStateManager;
}
namespace Modules::Game::WorkerZone::Managers {
class GeneratorManager;
class WorkerManager;
class WorkerZoneManager;
}  // namespace Modules::Game::WorkerZone::Managers
namespace Modules::Game::Zone::Managers {
class ZoneManager;
}

namespace Modules::Game::IdleIncome::Managers {

// What every unlocked worker zone earns per second: credited live while the game runs, and offered for the
// time away when the player comes back. State in the "idleincome" document.
class IdleIncomeManager : public Zone::Managers::ReturnIncomeService {
public:
    float idleIncomeUpdateInterval = 1;
    float idleIncomeUpdateProductionInterval = 60;  // 5 at run time, whatever is authored
    std::int32_t idleIncomeMinDelta = 300;
    double idleIncomeVideoBonus = 2;

    Engine::Event<Events::ZoneIdleIncomeCollectEvent> onZoneIdleIncomeCollect;
    Engine::Event<> onIdleIncomeAvailable;
    Engine::Event<> onIdleIncomeCollected;
    Engine::Event<> onIdleIncomeBonusApplied;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    Currency::DataObjects::CurrencyAmount ComputeIdleIncomeByZone(std::int32_t zoneId) const;
    void UpdateIdleIncome();
    void UpdateIdleIncomeProduction();
    void UpdateIdleIncomeAmount();
    void CheckReturn() override;
    bool CanCollectIdleIncome() const;
    void CollectIdleIncome();
    bool HasProduction() const;
    bool HasIdleIncomeIntervalPassed() const;
    bool HasCollectableIdleIncome() const;
    void ResetCollectableIdleIncome();
    bool IsIdleIncomeCollected() const;
    bool CanApplyBonusOnIdleIncome() const;
    bool HasIdleIncomeBonusApplied() const;
    void ApplyBonusOnIdleIncome();
    DataObjects::ZoneIdleIncomeDataCollection* GetIdleIncomeZoneDataCollection() const;
    DataObjects::ZoneIdleIncomeData* GetZoneIdleIncomeData(std::int32_t zoneId) const;

    // The save store's live record; null without a save store.
    DataObjects::IdleIncomeData* idleIncomeData() const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("idleIncomeUpdateInterval", idleIncomeUpdateInterval);
        v("idleIncomeUpdateProductionInterval", idleIncomeUpdateProductionInterval);
        v("idleIncomeMinDelta", idleIncomeMinDelta);
        v("idleIncomeVideoBonus", idleIncomeVideoBonus);
    }

private:
    // Nothing of the game runs before the player accepted the legal documents.
    Framework::Legal::PlayGate playGate_;
    // Holds the loaded pending and sampled incomes at 0 or more and finite, with a warning for each.
    void HoldLoadedAmounts();
    // The unlocked worker zones, in the zone manager's order.
    template <class F>
    void ForEachUnlockedWorkerZone(F&& f) const;

    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
    Engine::Ref<WorkerZone::Managers::GeneratorManager> generators_;
    Engine::Ref<WorkerZone::Managers::WorkerManager> workers_;
    Engine::Ref<WorkerZone::Managers::WorkerZoneManager> workerZones_;
    Engine::Ref<Zone::Managers::ZoneManager> zones_;
    double timeLastUpdate_ = 0;
    double timeLastUpdateData_ = 0;
};

}  // namespace Modules::Game::IdleIncome::Managers
