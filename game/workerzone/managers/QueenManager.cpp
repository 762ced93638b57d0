/*
 * Keeps each zone's queen inside that zone's saved record, so the manager itself holds no
 * progress, only a reference to the worker-zone manager. Waking fills in the missing queens; after
 * that, every query or change finds the queen through her zone and her rules through her type.
 * Experience and level change separately: AddExperience moves only the total, LevelUpQueen only
 * the level, and both raise their events after the record has changed.
 */
#include "game/workerzone/managers/QueenManager.h"

#include "game/common/dataobjects/LevelTable.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using DataObjects::QueenData;
using DataObjects::QueenDefinition;

void QueenManager::Awake() {
    // Must come before SetupQueenData, which reads this reference and does nothing while it is
    // empty.
    workerZoneManager_ = Framework::Services::ServiceContainer::Get<WorkerZoneManager>();
    SetupQueenData();
}

void QueenManager::SetupQueenData() {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    // A saved queen is the player's progress: only zones without one get a new queen.
    for (const auto* definition : zones->GetWorkerZoneDefinitions()) {
        DataObjects::WorkerZoneData* zone = zones->FindWorkZoneDataById(definition->zoneId);
        if (zone == nullptr || zone->queenData.has_value())
            continue;
        // The type is not checked here: a queen whose type has no definition still gets a record,
        // but she gains no experience or levels.
        zone->queenData = QueenData{definition->zoneId, definition->queenType, 0, 0};
    }
}

QueenData* QueenManager::FindQueenDataById(std::int32_t queenId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    DataObjects::WorkerZoneData* zone = zones != nullptr ? zones->FindWorkZoneDataById(queenId) : nullptr;
    // Points into the zone's own record, so writes through it change the saved progress.
    return zone != nullptr && zone->queenData.has_value() ? &*zone->queenData : nullptr;
}

const QueenDefinition* QueenManager::FindQueenDefinition(std::int32_t queenType) const {
    const auto* definitions = queenDefinitions.Get();
    return definitions != nullptr ? definitions->FindByType(queenType) : nullptr;
}

std::int32_t QueenManager::GetQueenLevel(std::int32_t queenId) const {
    const QueenData* queen = FindQueenDataById(queenId);
    return queen != nullptr ? queen->level : 0;
}

void QueenManager::AddExperience(std::int32_t queenId, double experience) {
    QueenData* queen = FindQueenDataById(queenId);
    const QueenDefinition* definition = queen != nullptr ? FindQueenDefinition(queen->queenType) : nullptr;
    if (definition == nullptr)
        return;
    // With a cap of 600, a queen at 250 who is given 900 ends at 600, not 1150.
    queen->experience = std::min(queen->experience + experience, definition->GetMaxExperience());
    onQueenChange.Raise(Events::QueenChangeEvent{queenId});
}

bool QueenManager::CanLevelUpQueen(std::int32_t queenId) const {
    const QueenData* queen = FindQueenDataById(queenId);
    const QueenDefinition* definition = queen != nullptr ? FindQueenDefinition(queen->queenType) : nullptr;
    // Tested first, so no threshold is looked up beyond the top level.
    if (definition == nullptr || queen->level >= definition->GetMaxLevel())
        return false;
    // The thresholds are totals: experience is never spent by a level-up.
    return definition->GetExperienceByLevel(Common::DataObjects::NextLevel(queen->level)) <=
           queen->experience;
}

void QueenManager::LevelUpQueen(std::int32_t queenId) {
    if (!CanLevelUpQueen(queenId))
        return;
    // CanLevelUpQueen has just found both the queen and her definition, so neither is null here.
    QueenData* queen = FindQueenDataById(queenId);
    const QueenDefinition* definition = FindQueenDefinition(queen->queenType);
    // Read before the level rises: afterwards NextLevel would name the level after the one
    // reached.
    const Currency::DataObjects::CurrencyAmount reward =
        definition->GetRewardByLevel(Common::DataObjects::NextLevel(queen->level));
    queen->level = Common::DataObjects::NextLevel(queen->level);
    onQueenChange.Raise(Events::QueenChangeEvent{queenId});
    onQueenLevelUp.Raise(Events::QueenLevelUpEvent{queenId, reward});
}

APIARY_REGISTER_COMPONENT(QueenManager);

}  // namespace Modules::Game::WorkerZone::Managers
