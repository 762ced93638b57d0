#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/basezone/dataobjects/BaseBuildingDefinition.h"
#include "game/basezone/dataobjects/BaseZoneData.h"
#include "game/basezone/events/BaseBuildingEvents.h"
#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::BaseZone::Managers {

class BaseZoneManager;

// The base buildings: their records, prices and construction timers. A construction runs on Unix seconds
// (`timeStart`, `timeEnd`) and is only ever compared with the clock when asked; nothing ticks, and nothing
// completes by itself: a construction whose time is over waits until the player collects it. At most one
// building per base zone is under construction.
class BaseBuildingManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::BaseBuildingDefinitions> baseBuildingDefinitions;

    Engine::Event<Events::AccelerateBaseBuildingEvent> onAccelerateBaseBuilding;
    Engine::Event<Events::ChangeBaseBuildingEvent> onChangeBaseBuilding;
    Engine::Event<Events::CompleteBaseBuildingEvent> onCompleteBaseBuilding;
    Engine::Event<Events::FinishBaseBuildingEvent> onFinishBaseBuilding;
    Engine::Event<Events::UpgradeBaseBuildingEvent> onUpgradeBaseBuilding;

    void Awake() override;

    // Adds a level-0 record for every building of every base zone's template that has none; saved records
    // are never changed.
    void SetupBaseBuildingData();

    // --- lookups: nothing, 0 or (0, 0) for unknown ids ---
    DataObjects::BaseBuildingData* FindBaseBuildingData(std::int32_t baseBuildingId) const;
    const DataObjects::BaseBuildingDefinition* FindBaseBuildingDefinition(
        std::int32_t baseBuildingType) const;
    const DataObjects::BaseBuildingDefinition* FindBaseBuildingDefinitionById(
        std::int32_t baseBuildingId) const;
    DataObjects::BaseBuildingDataCollection* FindBaseBuildings(std::int32_t zoneId) const;
    std::int32_t GetBaseBuildingLevel(std::int32_t baseBuildingId) const;
    bool IsBuildingUnlocked(std::int32_t baseBuildingId) const;
    // Under construction: the end is now or later. At the very second of the end a construction is both
    // in progress and complete.
    bool IsUpgradeInProgress(std::int32_t baseBuildingId) const;
    bool IsAnyUpgradeInProgress(std::int32_t zoneId) const;
    // A construction was started and its end has come: it waits to be collected.
    bool IsBaseBuildingUpgradeComplete(std::int32_t baseBuildingId) const;
    Currency::DataObjects::CurrencyAmount GetBaseBuildingUpgradeCosts(std::int32_t baseBuildingId) const;
    std::int32_t GetBaseBuildingUpgradeDuration(std::int32_t baseBuildingId) const;
    bool CanUpgradeBaseBuilding(std::int32_t baseBuildingId) const;
    // finishCosts of the coming level × seconds left / 60, not rounded.
    Currency::DataObjects::CurrencyAmount GetFinishBaseBuildingCosts(std::int32_t baseBuildingId) const;
    bool CanFinishBuildingUpgrade(std::int32_t baseBuildingId) const;
    bool CanAccelerationBaseBuildingUpgrade(std::int32_t baseBuildingId) const;

    // --- actions: each tests again and does nothing when it may not ---
    // Pays and starts the construction to the next level (building is the construction to level 1).
    void StartBuildingUpgrade(std::int32_t baseBuildingId);
    // Pays for the time left and raises the level at once.
    void FinishBuildingUpgrade(std::int32_t baseBuildingId);
    void AddAccelerator(std::int32_t baseBuildingId, std::int32_t numAccelerators = 1);
    // Spends one accelerator: both times move back by the acceleration duration.
    void AccelerateBaseBuildingUpgrade(std::int32_t baseBuildingId);
    // Collects a construction whose time is over.
    void CompleteBaseBuildingUpgrade(std::int32_t baseBuildingId);
    // Applies a construction's result: level + 1, times back to 0.
    void UpgradeBaseBuilding(std::int32_t baseBuildingId);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("baseBuildingDefinitions", baseBuildingDefinitions);
    }

private:
    double Balance(std::int32_t currencyId) const;

    Engine::Ref<BaseZoneManager> baseZoneManager_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
};

}  // namespace Modules::Game::BaseZone::Managers
