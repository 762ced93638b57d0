#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/workerzone/dataobjects/StorageData.h"
#include "game/workerzone/dataobjects/StorageDefinition.h"
#include "game/workerzone/events/StorageEvents.h"
#include "game/workerzone/events/WorkerEvents.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::WorkerZone::Managers {

class QueenManager;
struct PurchaseStep;

class BuildingManager;
class WorkerManager;
class WorkerZoneManager;

// The rules of every storage of every zone: their saved records, unlock and upgrade prices, the pouring of
// every delivery into the zone's unlocked storages with their bonuses, and the emptying of a full one. The
// reward of a collected storage is only announced; whoever shows it credits it.
class StorageManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::Event<Events::UnlockStorageEvent> onUnlockStorage;
    Engine::Event<Events::UpgradeStorageEvent> onUpgradeStorage;
    Engine::Event<Events::StorageChangeEvent> onStorageChange;
    Engine::Event<Events::StorageChargeEvent> onStorageCharge;
    Engine::Event<Events::StorageCollectEvent> onStorageCollect;

    // Wakes after the worker-zone, building and worker managers: gives every storage of every zone template
    // a record unless the save has one, and listens to the workers' deliveries.
    void Awake() override;

    const DataObjects::StorageDefinition* FindStorageDefinition(std::int32_t storageType) const;
    // The saved record, or nothing for an id that no zone template holds.
    DataObjects::StorageData* GetStorageData(std::int32_t storageId) const;
    bool IsStorageUnlocked(std::int32_t storageId) const;
    double GetStorageCapacity(std::int32_t storageType, std::int32_t level) const;
    double GetStorageBonus(std::int32_t storageType, std::int32_t level) const;

    // The zone's storages with a level above 0.
    std::int32_t GetNumStorages(std::int32_t zoneId) const;
    // The storages placed in the zone's template.
    std::int32_t GetMaxStorages(std::int32_t zoneId) const;

    // The price of reaching `level`: an unlock (level 1) costs 100 x 2^(2n + 2) with n storages already
    // unlocked in the zone, any other level the table's costs. (0, 0) without a definition.
    Currency::DataObjects::CurrencyAmount GetStorageCosts(std::int32_t storageType, std::int32_t level,
                                                          std::int32_t numStorages) const;
    Currency::DataObjects::CurrencyAmount GetStorageUnlockCosts(std::int32_t storageId) const;
    Currency::DataObjects::CurrencyAmount GetStorageUpgradeCosts(std::int32_t storageId) const;
    // What the next step pays the queen.
    double GetStorageExperience(std::int32_t storageId) const;
    bool CanUnlockStorage(std::int32_t storageId) const;
    bool CanUpgradeStorage(std::int32_t storageId) const;
    // Each does nothing unless its Can... test passes; the amount held stays.
    void UnlockStorage(std::int32_t storageId);
    void UpgradeStorage(std::int32_t storageId);

    // Pours a delivery in the zone's currency into the zone's unlocked storages, in list order: each takes
    // what fits, adds its bonus on top and is capped at its capacity; what is left over is dropped.
    void ChargeStorages(std::int32_t zoneId, Currency::DataObjects::CurrencyAmount currencyAmount);
    // Unlocked and full.
    bool CanCollectStorage(std::int32_t storageId) const;
    // Empties a full storage and announces its whole amount, in the storage's cost currency.
    void CollectStorage(std::int32_t storageId);

    void OnUnloadWorker(const Events::UnloadWorkerEvent& e);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    void SetupStorageData();
    const DataObjects::StorageDefinition* FindDefinitionOf(const DataObjects::StorageData* data) const;
    std::int32_t FindZoneId(std::int32_t storageId) const;
    // The unlock (from level 0) or the upgrade (below the table's last level) of the storage.
    PurchaseStep NextStep(std::int32_t storageId, bool unlock) const;

    Engine::Ref<BuildingManager> buildingManager_;
    Engine::Ref<QueenManager> queenManager_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<WorkerManager> workerManager_;
    Engine::Ref<WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Managers
