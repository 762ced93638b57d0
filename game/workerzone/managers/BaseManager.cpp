/*
 * Keeps the bases of the worker zones and sells their levels. Awake fetches the other managers and
 * then fills in missing records; later calls go from a base id to its zone, its saved record and,
 * by the record's type, its definition. NextStep gathers from these what a purchase needs, and
 * both the check and the purchase work from it, so they agree on price and level limit. Levels
 * live in the zone records, so nothing here has to be kept in step with them.
 */
#include "game/workerzone/managers/BaseManager.h"

#include "game/common/dataobjects/LevelTable.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/common/TemplateRecords.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/Purchase.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::BaseData;
using DataObjects::BaseDefinition;
using Framework::Services::ServiceContainer;

void BaseManager::Awake() {
    buildingManager_ = ServiceContainer::Get<BuildingManager>();
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    queenManager_ = ServiceContainer::Get<QueenManager>();
    workerZoneManager_ = ServiceContainer::Get<WorkerZoneManager>();
    // Has to come last: it reads the zones through workerZoneManager_ and does nothing while that
    // is null.
    SetupBaseData();
}

void BaseManager::SetupBaseData() {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    Common::AddMissingBuildingRecords(
        zones->GetWorkerZoneDefinitions(),
        [zones](std::int32_t zoneId) { return zones->FindWorkZoneDataById(zoneId); },
        &DataObjects::WorkerZoneDefinition::GetBaseComponents, &DataObjects::WorkerZoneData::bases,
        [](const Components::BaseComponent& b) {
            return BaseData{b.baseId, b.baseType, b.initialLevel};
        });
}

const BaseDefinition* BaseManager::FindBaseDefinition(std::int32_t baseType) const {
    const BuildingManager* buildings = buildingManager_.Get();
    const auto* definitions = buildings != nullptr ? buildings->buildingDefinitions.Get() : nullptr;
    return definitions != nullptr ? definitions->FindByType<BaseDefinition>(baseType) : nullptr;
}

BaseData* BaseManager::GetBaseData(std::int32_t baseId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return nullptr;
    // The zone is found from the base id first. The result points into that zone's own record, so
    // a write through it changes the stored base.
    DataObjects::WorkerZoneData* zone = zones->FindWorkZoneDataById(zones->FindZoneIdByBaseId(baseId));
    return zone != nullptr ? zone->bases.FindById(baseId) : nullptr;
}

CurrencyAmount BaseManager::GetBaseUpgradeCosts(std::int32_t baseId) const {
    const BaseData* base = GetBaseData(baseId);
    const BaseDefinition* definition = base != nullptr ? FindBaseDefinition(base->baseType) : nullptr;
    if (definition == nullptr)
        return {0, 0};
    // Prices are listed under the level they lead to: a base at level 1 pays the entry of level 2.
    return definition->GetCostsByLevel(Common::DataObjects::NextLevel(base->level));
}

double BaseManager::GetBaseExperience(std::int32_t baseId) const {
    const BaseData* base = GetBaseData(baseId);
    const BaseDefinition* definition = base != nullptr ? FindBaseDefinition(base->baseType) : nullptr;
    return definition != nullptr
               ? definition->GetExperienceByLevel(Common::DataObjects::NextLevel(base->level))
               : 0;
}

PurchaseStep BaseManager::NextStep(std::int32_t baseId) const {
    const BaseData* base = GetBaseData(baseId);
    const BaseDefinition* definition = base != nullptr ? FindBaseDefinition(base->baseType) : nullptr;
    // A definition is looked up only for an existing record, so this one test covers a missing
    // base too.
    if (definition == nullptr)
        return {};
    // The level limit is needed because past the table the price is 0, which an empty balance
    // would cover. The zone manager is used without a test since a found record proves it is
    // there.
    return {base->level < definition->GetMaxLevel(), workerZoneManager_->FindZoneIdByBaseId(baseId),
            GetBaseUpgradeCosts(baseId), GetBaseExperience(baseId)};
}

bool BaseManager::CanUpgradeBase(std::int32_t baseId) const {
    return CanBuy(currencyManager_.Get(), NextStep(baseId));
}

void BaseManager::UpgradeBase(std::int32_t baseId) {
    Buy(
        currencyManager_.Get(), NextStep(baseId),
        [&] {
            // Runs after the debit has gone through. The level rises before the event, so
            // listeners read the new one.
            GetBaseData(baseId)->level += 1;
            onUpgradeBase.Raise(Events::UpgradeBaseEvent{baseId});
        },
        PayQueen(queenManager_));
}

std::int32_t BaseManager::GetMaxBaseLevel(std::int32_t zoneId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const DataObjects::WorkerZoneData* zone =
        zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    return zone != nullptr ? zone->bases.GetMaxLevel() : 0;
}

APIARY_REGISTER_COMPONENT(BaseManager);

}  // namespace Modules::Game::WorkerZone::Managers
