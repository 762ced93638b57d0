/*
 * Keeps the monuments' records, sells their next level and turns the levels into the zone's mood
 * total. Waking fetches the other managers, fills in the two callbacks if nobody has connected
 * them, and then creates the missing records. Queries go from a monument id to its zone, to the
 * saved record, to the definition of the record's type and to a row of its level table, and a gap
 * on that path gives an empty answer. A purchase is described by NextStep, carried out by Buy and
 * followed by UpdateMood, which sums the zone anew. ComputeMood is separate: it is static and
 * works from its arguments alone.
 */
#include "game/workerzone/managers/MonumentManager.h"

#include "game/common/dataobjects/LevelTable.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/common/TemplateRecords.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/research/managers/ResearchManager.h"
#include "game/workerzone/components/MonumentComponent.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/Purchase.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::MonumentData;
using DataObjects::MonumentDefinition;
using Framework::Services::ServiceContainer;

// The manager lookups come first because creating the records needs the worker zones.
void MonumentManager::Awake() {
    buildingManager_ = ServiceContainer::Get<BuildingManager>();
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    workerZoneManager_ = ServiceContainer::Get<WorkerZoneManager>();
    // The queens and the research wake before the monuments; tests may connect their own.
    if (!addQueenExperience) {
        // If the service isn't there the callback stays empty, so each use has to test it before
        // the call.
        if (Engine::Ref<QueenManager> queens = ServiceContainer::Get<QueenManager>()) {
            // The lambda holds its own reference and tests it on each call, not just when it is
            // connected.
            addQueenExperience = [queens](std::int32_t zoneId, double experience) {
                if (queens)
                    queens->AddExperience(zoneId, experience);
            };
        }
    }
    if (!getResearchDataById) {
        if (Engine::Ref<Research::Managers::ResearchManager> research =
                ServiceContainer::Get<Research::Managers::ResearchManager>()) {
            getResearchDataById =
                [research](std::int32_t researchId) -> const Research::DataObjects::ResearchData* {
                return research ? research->GetResearchDataById(researchId) : nullptr;
            };
        }
    }
    SetupMonumentData();
}

// Without a worker-zone manager there are no templates to read and no place for records, so
// nothing is created.
void MonumentManager::SetupMonumentData() {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    // Goes through the monument components of each zone's template and adds a record where the
    // zone's data has none. An existing record keeps its level, so the template's initial level
    // counts only the first time.
    Common::AddMissingBuildingRecords(
        zones->GetWorkerZoneDefinitions(),
        [zones](std::int32_t zoneId) { return zones->FindWorkZoneDataById(zoneId); },
        &DataObjects::WorkerZoneDefinition::GetMonumentComponents, &DataObjects::WorkerZoneData::monuments,
        [](const Components::MonumentComponent& m) {
            return MonumentData{m.monumentId, m.monumentType, m.initialLevel};
        });
}

// Gives nothing if the building manager, its definitions or the type is missing; callers must test
// the result.
const MonumentDefinition* MonumentManager::FindMonumentDefinition(std::int32_t monumentType) const {
    const BuildingManager* buildings = buildingManager_.Get();
    const auto* definitions = buildings != nullptr ? buildings->buildingDefinitions.Get() : nullptr;
    return definitions != nullptr ? definitions->FindByType<MonumentDefinition>(monumentType) : nullptr;
}

DataObjects::WorkerZoneData* MonumentManager::FindZoneDataByMonumentId(std::int32_t monumentId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    return zones != nullptr ? zones->FindWorkZoneDataById(zones->FindZoneIdByMonumentId(monumentId))
                            : nullptr;
}

const MonumentDefinition* MonumentManager::FindDefinitionOf(const MonumentData& data) const {
    return FindMonumentDefinition(data.monumentType);
}

// Points at the saved record itself, not at a copy: the purchase raises the level through it.
MonumentData* MonumentManager::GetMonumentData(std::int32_t monumentId) const {
    DataObjects::WorkerZoneData* zone = FindZoneDataByMonumentId(monumentId);
    return zone != nullptr ? zone->monuments.FindById(monumentId) : nullptr;
}

// The zone is looked up once because both the queen and the record come from it. A zone without a
// queen unlocks nothing, and a queen exactly at the required level is enough.
bool MonumentManager::IsMonumentUnlocked(std::int32_t monumentId) const {
    const DataObjects::WorkerZoneData* zone = FindZoneDataByMonumentId(monumentId);
    if (zone == nullptr || !zone->queenData.has_value())
        return false;
    const MonumentData* data = zone->monuments.FindById(monumentId);
    const MonumentDefinition* definition = data != nullptr ? FindDefinitionOf(*data) : nullptr;
    return definition != nullptr && zone->queenData->level >= definition->queenLevel;
}

// False when the record or definition is missing, so false alone doesn't mean that a next level
// exists. NextStep therefore tests the definition itself.
bool MonumentManager::IsMonumentMaxLevel(std::int32_t monumentId) const {
    const MonumentData* data = GetMonumentData(monumentId);
    const MonumentDefinition* definition = data != nullptr ? FindDefinitionOf(*data) : nullptr;
    return definition != nullptr && data->level >= definition->GetMaxLevel();
}

// Reads the row after the current one: at level 1 the price is that of row 2.
CurrencyAmount MonumentManager::GetMonumentUpgradeCosts(std::int32_t monumentId) const {
    const MonumentData* data = GetMonumentData(monumentId);
    const MonumentDefinition* definition = data != nullptr ? FindDefinitionOf(*data) : nullptr;
    return definition != nullptr ? definition->GetCostsByLevel(Common::DataObjects::NextLevel(data->level))
                                 : CurrencyAmount{};
}

double MonumentManager::GetMonumentExperience(std::int32_t monumentId) const {
    const MonumentData* data = GetMonumentData(monumentId);
    const MonumentDefinition* definition = data != nullptr ? FindDefinitionOf(*data) : nullptr;
    return definition != nullptr
               ? definition->GetExperienceByLevel(Common::DataObjects::NextLevel(data->level))
               : 0;
}

PurchaseStep MonumentManager::NextStep(std::int32_t monumentId) const {
    const MonumentData* data = GetMonumentData(monumentId);
    // Without a definition there is no level table to climb: the free price of nothing buys nothing.
    if (data == nullptr || FindDefinitionOf(*data) == nullptr)
        return {};
    // The worker-zone manager needs no test here, since a record can only have been found through
    // it.
    return {!IsMonumentMaxLevel(monumentId), workerZoneManager_->FindZoneIdByMonumentId(monumentId),
            GetMonumentUpgradeCosts(monumentId), GetMonumentExperience(monumentId)};
}

bool MonumentManager::CanUpgradeMonument(std::int32_t monumentId) const {
    return CanBuy(currencyManager_.Get(), NextStep(monumentId));
}

// The step is worked out before the level changes. Asked afterwards, price and experience would
// come from one row further on.
void MonumentManager::UpgradeMonument(std::int32_t monumentId) {
    const PurchaseStep step = NextStep(monumentId);
    const bool bought = Buy(
        currencyManager_.Get(), step,
        [&] {
            // The record is there, because a step without one can't be bought. The level rises
            // before the event, so listeners already read the new one.
            GetMonumentData(monumentId)->level += 1;
            onUpgradeMonument.Raise(Events::UpgradeMonumentEvent{monumentId});
        },
        [this](std::int32_t zoneId, double experience) {
            if (addQueenExperience)
                addQueenExperience(zoneId, experience);
        });
    // Comes after the purchase because the sum has to see the new level; a refused purchase leaves
    // the stored total alone.
    if (bought)
        UpdateMood(step.zoneId);
}

// Sums all monuments of the zone instead of adding the difference, so the result doesn't depend on
// what was stored before. Levels worth 50 and 120 give 170.
void MonumentManager::UpdateMood(std::int32_t zoneId) {
    WorkerZoneManager* zones = workerZoneManager_.Get();
    const DataObjects::WorkerZoneData* zone =
        zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    if (zone == nullptr)
        return;
    // A level without a row, the empty site among them, adds nothing.
    double total = 0;
    for (const MonumentData& data : zone->monuments) {
        if (const MonumentDefinition* definition = FindDefinitionOf(data))
            total += definition->GetMoodByLevel(data.level);
    }
    zones->SetMood(zoneId, total);
}

// A missing zone, or research that isn't connected, gives an empty list.
std::vector<std::int32_t> MonumentManager::GetResearchedMonumentIds(std::int32_t zoneId) const {
    std::vector<std::int32_t> ids;
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const DataObjects::WorkerZoneDefinition* definition =
        zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId) : nullptr;
    if (definition == nullptr || !getResearchDataById)
        return ids;
    for (std::int32_t monumentId : definition->GetMonumentIds()) {
        // The record decides the type, and so which research is asked for; the template supplies
        // only the ids and their order.
        const MonumentData* data = GetMonumentData(monumentId);
        const MonumentDefinition* monument = data != nullptr ? FindDefinitionOf(*data) : nullptr;
        if (monument == nullptr)
            continue;
        const Research::DataObjects::ResearchData* research = getResearchDataById(monument->researchId);
        // A research counts as done from level 1 on. The monument's own level plays no part.
        if (research != nullptr && research->level > 0)
            ids.push_back(monumentId);
    }
    return ids;
}

// With base 100, both exponents 2, 3 workers and a queen at level 2 the numerator is 100 + 9 + 4 =
// 113. A total of 200 gives 0.565, and a total of 113 or less gives 1.
float MonumentManager::ComputeMood(const DataObjects::WorkerZoneDefinition& definition,
                                   std::int32_t numWorkers, std::int32_t queenLevel, double moodTotal) {
    // Without monument mood the quotient is infinite; said outright so that a zero numerator cannot turn
    // it into NaN.
    if (moodTotal == 0)
        return 1;
    const double numerator = definition.moodBase + std::pow(numWorkers, definition.moodWorkerExponent) +
                             std::pow(queenLevel, definition.moodLevelExponent);
    // Clamped before narrowing, so a huge quotient never overflows the float.
    return static_cast<float>(std::clamp(numerator / moodTotal, 0.0, 1.0));
}

APIARY_REGISTER_COMPONENT(MonumentManager);

}  // namespace Modules::Game::WorkerZone::Managers
