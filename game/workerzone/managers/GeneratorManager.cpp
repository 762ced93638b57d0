/*
 * Manages the generators of all worker zones: it creates their records at start-up, answers
 * questions about cost, production and capacity, and carries out unlocks and upgrades. State lives
 * in the zone records of WorkerZoneManager and the tables in BuildingManager; this class joins the
 * two by generator id. A purchase is first described by NextStep, then either tested by CanBuy or
 * carried out by Buy, whose callback raises the level and announces it. Level 0 means locked
 * throughout.
 */
#include "game/workerzone/managers/GeneratorManager.h"

#include "game/common/dataobjects/LevelTable.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/common/TemplateRecords.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/Purchase.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::GeneratorData;
using DataObjects::GeneratorDefinition;
using Framework::Services::ServiceContainer;

namespace {

// A new generator holds this much, so the first bees have something to fetch.
constexpr double kInitialAmount = 100;

}  // namespace

// The services must be fetched before the setup call, which reads the zones through
// workerZoneManager_ and would otherwise return without creating a record.
void GeneratorManager::Awake() {
    buildingManager_ = ServiceContainer::Get<BuildingManager>();
    queenManager_ = ServiceContainer::Get<QueenManager>();
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    workerZoneManager_ = ServiceContainer::Get<WorkerZoneManager>();
    SetupGeneratorData();
}

void GeneratorManager::SetupGeneratorData() {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    Common::AddMissingBuildingRecords(
        zones->GetWorkerZoneDefinitions(),
        [zones](std::int32_t zoneId) { return zones->FindWorkZoneDataById(zoneId); },
        &DataObjects::WorkerZoneDefinition::GetGeneratorComponents, &DataObjects::WorkerZoneData::generators,
        [](const Components::GeneratorComponent& g) {
            // The starting level comes from the placed component. With an initialLevel of 0 the
            // generator begins locked, yet it already holds the initial amount.
            return GeneratorData{g.generatorId, g.generatorType, g.initialLevel, kInitialAmount};
        });
}

// Gives null when the manager or its list is not available, when the type is unknown, and when the
// type belongs to another kind of building.
const GeneratorDefinition* GeneratorManager::FindGeneratorDefinition(std::int32_t generatorType) const {
    const BuildingManager* buildings = buildingManager_.Get();
    const auto* definitions = buildings != nullptr ? buildings->buildingDefinitions.Get() : nullptr;
    return definitions != nullptr ? definitions->FindByType<GeneratorDefinition>(generatorType) : nullptr;
}

// Goes from generator id to zone id to zone record, then searches that zone's generators. The
// result points into the record itself; unlocking and upgrading rely on this to change the level.
GeneratorData* GeneratorManager::GetGeneratorDataById(std::int32_t generatorId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return nullptr;
    DataObjects::WorkerZoneData* zone =
        zones->FindWorkZoneDataById(zones->FindZoneIdByGeneratorId(generatorId));
    return zone != nullptr ? zone->generators.FindById(generatorId) : nullptr;
}

// Accepts null so that callers can pass on a lookup result unchecked. A non-null definition
// therefore proves that the data is non-null too, and callers test the definition alone before
// reading data->level.
const GeneratorDefinition* GeneratorManager::FindDefinitionOf(const GeneratorData* data) const {
    return data != nullptr ? FindGeneratorDefinition(data->generatorType) : nullptr;
}

bool GeneratorManager::IsGeneratorUnlocked(std::int32_t generatorId) const {
    const GeneratorData* data = GetGeneratorDataById(generatorId);
    return data != nullptr && data->level > 0;
}

CurrencyAmount GeneratorManager::GetGeneratorCosts(std::int32_t generatorId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return {0, 0};
    const std::int32_t zoneId = zones->FindZoneIdByGeneratorId(generatorId);
    const DataObjects::WorkerZoneData* zone = zones->FindWorkZoneDataById(zoneId);
    // The zone needs both a record and a definition; with either one absent there is no price.
    if (zone == nullptr || zones->FindWorkZoneDefinitionById(zoneId) == nullptr)
        return {0, 0};
    const GeneratorData* data = zone->generators.FindById(generatorId);
    const GeneratorDefinition* definition = FindDefinitionOf(data);
    if (definition == nullptr)
        return {0, 0};

    // For an unlock this row still supplies the currency, and only the amount is replaced below.
    // The locked generator is not in the count itself: the first unlock in a zone costs 40 * 1.8 =
    // 72, the second 40 * 1.8 * 1.8 = 129.6.
    CurrencyAmount costs = definition->GetCostsByLevel(Common::DataObjects::NextLevel(data->level));
    // Unlocking grows dearer with every generator already unlocked in the zone, whichever they are; the
    // table's level-1 price is not used.
    if (data->level == 0)
        costs.amount = 40.0 * std::pow(1.8, GetNumGenerators(zoneId) + 1);
    return costs;
}

// Describes the next purchase for both the check and the purchase itself, so the two cannot
// disagree. With a table of two levels, level 0 offers only the unlock, level 1 only the upgrade,
// and level 2 neither.
PurchaseStep GeneratorManager::NextStep(std::int32_t generatorId, bool unlock) const {
    const GeneratorData* data = GetGeneratorDataById(generatorId);
    const GeneratorDefinition* definition = FindDefinitionOf(data);
    if (definition == nullptr)
        return {};
    // Beyond the last row an upgrade would cost nothing, so the table's end is the end.
    const bool offered =
        unlock ? data->level == 0 : data->level > 0 && data->level < definition->GetMaxLevel();
    // workerZoneManager_ needs no null check here, because the data behind the definition was
    // found through it.
    return {offered, workerZoneManager_->FindZoneIdByGeneratorId(generatorId), GetGeneratorCosts(generatorId),
            GetGeneratorExperience(generatorId)};
}

bool GeneratorManager::CanUnlockGenerator(std::int32_t generatorId) const {
    return CanBuy(currencyManager_.Get(), NextStep(generatorId, true));
}

bool GeneratorManager::CanUpgradeGenerator(std::int32_t generatorId) const {
    return CanBuy(currencyManager_.Get(), NextStep(generatorId, false));
}

// NextStep is evaluated before Buy runs, so price and experience belong to the level being bought,
// not the one after it.
void GeneratorManager::UnlockGenerator(std::int32_t generatorId) {
    Buy(
        currencyManager_.Get(), NextStep(generatorId, true),
        [&] {
            // The level is set before the event is raised, so listeners already see the generator
            // as unlocked.
            GetGeneratorDataById(generatorId)->level = 1;
            onUnlockGenerator.Raise(Events::UnlockGeneratorEvent{generatorId});
        },
        PayQueen(queenManager_));
}

void GeneratorManager::UpgradeGenerator(std::int32_t generatorId) {
    Buy(
        currencyManager_.Get(), NextStep(generatorId, false),
        [&] {
            // Raised before the event, so a listener that reads production or capacity gets the
            // new level's values.
            GetGeneratorDataById(generatorId)->level += 1;
            onUpgradeGenerator.Raise(Events::UpgradeGeneratorEvent{generatorId});
        },
        PayQueen(queenManager_));
}

// Experience for the level that comes next, not the current one. Reading it after a purchase would
// give the value of the following step.
double GeneratorManager::GetGeneratorExperience(std::int32_t generatorId) const {
    const GeneratorData* data = GetGeneratorDataById(generatorId);
    const GeneratorDefinition* definition = FindDefinitionOf(data);
    return definition != nullptr
               ? definition->GetExperienceByLevel(Common::DataObjects::NextLevel(data->level))
               : 0;
}

// A `level` of 0 or less stands for the generator's current level; a positive one previews that
// level without changing anything.
double GeneratorManager::GetGeneratorProduction(std::int32_t generatorId, std::int32_t level) const {
    const GeneratorData* data = GetGeneratorDataById(generatorId);
    const GeneratorDefinition* definition = FindDefinitionOf(data);
    if (definition == nullptr)
        return 0;
    return definition->GetProductionByLevel(level <= 0 ? data->level : level);
}

// Works on a record already in hand, which lets the zone total avoid finding each generator again
// by id.
double GeneratorManager::IdleIncomeOf(const GeneratorData& data, std::int32_t level) const {
    const GeneratorDefinition* definition = FindDefinitionOf(&data);
    if (definition == nullptr)
        return 0;
    return definition->GetIdleIncomeByLevel(level <= 0 ? data.level : level);
}

double GeneratorManager::GetIdleIncome(std::int32_t generatorId, std::int32_t level) const {
    const GeneratorData* data = GetGeneratorDataById(generatorId);
    return data != nullptr ? IdleIncomeOf(*data, level) : 0;
}

double GeneratorManager::GetGeneratorCapacity(std::int32_t generatorId) const {
    const GeneratorData* data = GetGeneratorDataById(generatorId);
    const GeneratorDefinition* definition = FindDefinitionOf(data);
    return definition != nullptr ? definition->GetCapacityByLevel(data->level) : 0;
}

// Counts unlocked generators only. The unlock price depends on this, so counting locked ones would
// make the first unlock dearer.
std::int32_t GeneratorManager::GetNumGenerators(std::int32_t zoneId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const DataObjects::WorkerZoneData* zone =
        zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    if (zone == nullptr)
        return 0;
    return static_cast<std::int32_t>(std::count_if(zone->generators.begin(), zone->generators.end(),
                                                   [](const GeneratorData& g) { return g.level > 0; }));
}

// Taken from the zone's definition and not from its records, so it does not change as generators
// are unlocked.
std::int32_t GeneratorManager::GetMaxGenerators(std::int32_t zoneId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const auto* definition = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId) : nullptr;
    return definition != nullptr ? definition->GetMaxGenerators() : 0;
}

CurrencyAmount GeneratorManager::GetIdleIncomeZone(std::int32_t zoneId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return {0, 0};
    const auto* definition = zones->FindWorkZoneDefinitionById(zoneId);
    const DataObjects::WorkerZoneData* zone = zones->FindWorkZoneDataById(zoneId);
    if (definition == nullptr || zone == nullptr)
        return {0, 0};
    // The total is in the zone's currency, whatever the generators cost. A zone without generators
    // gives 0 in that currency, while an unknown zone gives (0, 0).
    CurrencyAmount income{definition->currencyId, 0};
    // The 0 asks for each generator's own current level.
    for (const GeneratorData& generator : zone->generators) income.amount += IdleIncomeOf(generator, 0);
    return income;
}

APIARY_REGISTER_COMPONENT(GeneratorManager);

}  // namespace Modules::Game::WorkerZone::Managers
