/*
 * Runs the storages of the worker zones on top of records that live in each zone's saved data;
 * this class holds no storage state of its own. A storage id is resolved to its zone and then to
 * its record on each call, and the record's type selects the definition that supplies capacity,
 * bonus, costs and experience. Purchases pass through NextStep, which feeds both the Can... tests
 * and the buying itself. Deliveries arrive from the worker manager's unload event and end in
 * ChargeStorages, and CollectStorage empties what they filled. Awake has to run first, since until
 * then the manager references are unset and lookups find nothing.
 */
#include "game/workerzone/managers/StorageManager.h"

#include "game/common/dataobjects/LevelTable.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/common/TemplateRecords.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/Purchase.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::StorageData;
using DataObjects::StorageDefinition;
using Framework::Services::ServiceContainer;

namespace {

// A storage with less room than this is as good as full and takes nothing (the single-precision 0.001).
constexpr double kMinPortion = static_cast<double>(0.001f);

}  // namespace

void StorageManager::Awake() {
    buildingManager_ = ServiceContainer::Get<BuildingManager>();
    queenManager_ = ServiceContainer::Get<QueenManager>();
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    workerManager_ = ServiceContainer::Get<WorkerManager>();
    workerZoneManager_ = ServiceContainer::Get<WorkerZoneManager>();
    // Needs workerZoneManager_ to be set already: with a null reference the setup returns early
    // and no record is added.
    SetupStorageData();
    if (WorkerManager* workers = workerManager_.Get())
        workers->onUnloadWorker.Add([this](const Events::UnloadWorkerEvent& e) { OnUnloadWorker(e); }, this);
}

void StorageManager::SetupStorageData() {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    // Storages have no initial level: a new one is locked and empty.
    Common::AddMissingBuildingRecords(
        zones->GetWorkerZoneDefinitions(),
        [zones](std::int32_t zoneId) { return zones->FindWorkZoneDataById(zoneId); },
        &DataObjects::WorkerZoneDefinition::GetStorageComponents, &DataObjects::WorkerZoneData::storages,
        [](const Components::StorageComponent& s) {
            // The type is stored with the record because later lookups of the definition start
            // from the record, not from the template's component.
            return StorageData{s.storageId, 0, s.storageType, 0, 0};
        });
}

// Gives -1 without a zone manager, so callers must be ready for an id that matches no zone.
std::int32_t StorageManager::FindZoneId(std::int32_t storageId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    return zones != nullptr ? zones->FindZoneIdByStorageId(storageId) : -1;
}

const StorageDefinition* StorageManager::FindStorageDefinition(std::int32_t storageType) const {
    const BuildingManager* buildings = buildingManager_.Get();
    const auto* definitions = buildings != nullptr ? buildings->buildingDefinitions.Get() : nullptr;
    return definitions != nullptr ? definitions->FindByType<StorageDefinition>(storageType) : nullptr;
}

// Passes a null record through as a null definition. Callers rely on this: once the definition is
// non-null, the record is known to be non-null too and needs no test of its own.
const StorageDefinition* StorageManager::FindDefinitionOf(const StorageData* data) const {
    return data != nullptr ? FindStorageDefinition(data->storageType) : nullptr;
}

// Takes two lookups, from the storage id to its zone and then into that zone's saved list. The
// result points at the saved record itself, so writing through it changes the zone's data.
StorageData* StorageManager::GetStorageData(std::int32_t storageId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    DataObjects::WorkerZoneData* zone =
        zones != nullptr ? zones->FindWorkZoneDataById(FindZoneId(storageId)) : nullptr;
    return zone != nullptr ? zone->storages.FindById(storageId) : nullptr;
}

bool StorageManager::IsStorageUnlocked(std::int32_t storageId) const {
    const StorageData* data = GetStorageData(storageId);
    return data != nullptr && data->level > 0;
}

// Without a definition the capacity is 0, which leaves no room in ChargeStorages, so such a
// storage takes nothing from a delivery.
double StorageManager::GetStorageCapacity(std::int32_t storageType, std::int32_t level) const {
    const StorageDefinition* definition = FindStorageDefinition(storageType);
    return definition != nullptr ? definition->GetCapacityByLevel(level) : 0;
}

double StorageManager::GetStorageBonus(std::int32_t storageType, std::int32_t level) const {
    const StorageDefinition* definition = FindStorageDefinition(storageType);
    return definition != nullptr ? definition->GetBonusByLevel(level) : 0;
}

std::int32_t StorageManager::GetNumStorages(std::int32_t zoneId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const DataObjects::WorkerZoneData* zone =
        zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    if (zone == nullptr)
        return 0;
    return static_cast<std::int32_t>(std::count_if(zone->storages.begin(), zone->storages.end(),
                                                   [](const StorageData& s) { return s.level > 0; }));
}

std::int32_t StorageManager::GetMaxStorages(std::int32_t zoneId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const auto* definition = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId) : nullptr;
    return definition != nullptr ? definition->GetMaxStorages() : 0;
}

// For level 1 the definition supplies only the currency, and its cost table is not consulted. With
// 0, 1 and 2 storages unlocked the price is 100 x 2^2 = 400, 100 x 2^4 = 1600 and 100 x 2^6 =
// 6400. For other levels numStorages has no effect.
CurrencyAmount StorageManager::GetStorageCosts(std::int32_t storageType, std::int32_t level,
                                               std::int32_t numStorages) const {
    const StorageDefinition* definition = FindStorageDefinition(storageType);
    if (definition == nullptr)
        return {0, 0};
    // Every storage already unlocked in the zone makes the next unlock four times dearer, whatever its type.
    if (level == 1)
        return {definition->currencyIdCosts, 100.0 * std::pow(2.0, 2.0 * numStorages + 2.0)};
    return definition->GetCostsByLevel(level);
}

// Prices level 1 whatever level the storage has now; whether an unlock is on offer is decided in
// NextStep.
CurrencyAmount StorageManager::GetStorageUnlockCosts(std::int32_t storageId) const {
    const StorageData* data = GetStorageData(storageId);
    if (data == nullptr)
        return {0, 0};
    return GetStorageCosts(data->storageType, 1, GetNumStorages(FindZoneId(storageId)));
}

CurrencyAmount StorageManager::GetStorageUpgradeCosts(std::int32_t storageId) const {
    const StorageData* data = GetStorageData(storageId);
    if (data == nullptr)
        return {0, 0};
    return GetStorageCosts(data->storageType, Common::DataObjects::NextLevel(data->level),
                           GetNumStorages(FindZoneId(storageId)));
}

double StorageManager::GetStorageExperience(std::int32_t storageId) const {
    const StorageData* data = GetStorageData(storageId);
    const StorageDefinition* definition = FindDefinitionOf(data);
    return definition != nullptr
               ? definition->GetExperienceByLevel(Common::DataObjects::NextLevel(data->level))
               : 0;
}

// An unknown storage or one without a definition yields a default step. Otherwise the price and
// experience are filled in even when the step is not offered. With a maximum level of 10, an
// upgrade is offered at levels 1 to 9, but not at 0, which needs an unlock, nor at 10.
PurchaseStep StorageManager::NextStep(std::int32_t storageId, bool unlock) const {
    const StorageData* data = GetStorageData(storageId);
    const StorageDefinition* definition = FindDefinitionOf(data);
    if (definition == nullptr)
        return {};
    const bool offered =
        unlock ? data->level == 0 : data->level > 0 && data->level < definition->GetMaxLevel();
    return {offered, FindZoneId(storageId),
            unlock ? GetStorageUnlockCosts(storageId) : GetStorageUpgradeCosts(storageId),
            GetStorageExperience(storageId)};
}

bool StorageManager::CanUnlockStorage(std::int32_t storageId) const {
    return CanBuy(currencyManager_.Get(), NextStep(storageId, true));
}

bool StorageManager::CanUpgradeStorage(std::int32_t storageId) const {
    return CanBuy(currencyManager_.Get(), NextStep(storageId, false));
}

void StorageManager::UnlockStorage(std::int32_t storageId) {
    Buy(
        currencyManager_.Get(), NextStep(storageId, true),
        [&] {
            // The level is written before the event, so a listener that queries the storage sees
            // it unlocked and GetNumStorages already counts it.
            GetStorageData(storageId)->level = 1;
            onUnlockStorage.Raise(Events::UnlockStorageEvent{storageId});
        },
        PayQueen(queenManager_));
}

void StorageManager::UpgradeStorage(std::int32_t storageId) {
    // The amount held stays through unlocks and upgrades.
    Buy(
        currencyManager_.Get(), NextStep(storageId, false),
        [&] {
            // Since the amount stays while the capacity is read for the new level, a storage that
            // was full can stop being collectable after an upgrade.
            GetStorageData(storageId)->level += 1;
            onUpgradeStorage.Raise(Events::UpgradeStorageEvent{storageId});
        },
        PayQueen(queenManager_));
}

// Example: a storage holds 80 of 100 with a bonus of 0.5, and 30 are delivered. The portion is
// min(20, 30) = 20, the charge 20 + 10 = 30, the amount is capped at 100, and 10 go on to the next
// storage.
void StorageManager::ChargeStorages(std::int32_t zoneId, CurrencyAmount currencyAmount) {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    DataObjects::WorkerZoneData* zone = zones->FindWorkZoneDataById(zoneId);
    const auto* definition = zones->FindWorkZoneDefinitionById(zoneId);
    // Storages only take the zone's own currency.
    if (zone == nullptr || definition == nullptr || currencyAmount.currencyId != definition->currencyId)
        return;

    double remaining = currencyAmount.amount;
    for (StorageData& storage : zone->storages) {
        if (storage.level < 1)
            continue;
        const double capacity = GetStorageCapacity(storage.storageType, storage.level);
        const double bonus = GetStorageBonus(storage.storageType, storage.level);
        // The delivery a storage absorbs is measured before its bonus; the bonus never fills it past full.
        const double portion = std::min(capacity - storage.amount, remaining);
        // Also skips a storage holding more than its capacity and ends the pouring once nothing
        // remains. A negative portion would otherwise drain the storage and enlarge the remainder.
        if (portion <= kMinPortion)
            continue;
        const double charge = portion + bonus * portion;
        storage.amount = std::min(storage.amount + charge, capacity);
        onStorageCharge.Raise(
            Events::StorageChargeEvent{storage.storageId, {definition->currencyId, charge}});
        // Only the portion is subtracted, not the charge, so the bonus does not use up any of the
        // delivery.
        remaining -= portion;
        onStorageChange.Raise(Events::StorageChangeEvent{storage.storageId});
    }
}

bool StorageManager::CanCollectStorage(std::int32_t storageId) const {
    const StorageData* data = GetStorageData(storageId);
    // The definition is tested first because a null record has none, which keeps data->level from
    // being read through null. It also matters for the comparison below: without a definition the
    // capacity reads 0, and an empty storage would count as full.
    if (FindDefinitionOf(data) == nullptr || data->level <= 0)
        return false;
    return data->amount >= GetStorageCapacity(data->storageType, data->level);
}

void StorageManager::CollectStorage(std::int32_t storageId) {
    if (!CanCollectStorage(storageId))
        return;
    // The test above has established both the record and its definition, so neither is checked
    // again here.
    StorageData* data = GetStorageData(storageId);
    // Paid in the storage's cost currency; the screen that shows the reward credits it.
    const CurrencyAmount reward{FindDefinitionOf(data)->currencyIdCosts, data->amount};
    // The reward has already copied the amount, and the record is emptied before the events so
    // that listeners find the storage empty.
    data->amount = 0;
    onStorageCollect.Raise(Events::StorageCollectEvent{storageId, reward});
    onStorageChange.Raise(Events::StorageChangeEvent{storageId});
}

// The event names a base, not a zone, so the zone is looked up first. An unknown zone or a foreign
// currency is turned away in ChargeStorages.
void StorageManager::OnUnloadWorker(const Events::UnloadWorkerEvent& e) {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones != nullptr)
        ChargeStorages(zones->FindZoneIdByBaseId(e.baseId), e.currencyAmount);
}

APIARY_REGISTER_COMPONENT(StorageManager);

}  // namespace Modules::Game::WorkerZone::Managers
