/*
 * Prepares the worker zones at start and afterwards answers which zone a building belongs to and
 * what its definition and saved record are. Awake() fetches the services, reports unusable
 * authored values, creates missing records and maps building ids to zones. Lookups by building go
 * through those maps to a zone id, then through the zone manager to the definition. Records stay
 * in the save store and are handed out as live pointers, so callers write directly to the saved
 * state. A missing service or an unknown id gives null, -1, 0 or an empty list.
 */
#include "game/workerzone/managers/WorkerZoneManager.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Content.h"
#include "engine/data/ContentError.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/gamestate/GameStateManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using DataObjects::WorkerZoneDefinition;
using Framework::Services::ServiceContainer;

void WorkerZoneManager::Awake() {
    Engine::Log::Warning("AWAKE WORKZONEMANAGER");
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    gameState_ = ServiceContainer::Get<GameState::Managers::GameStateManager>();
    zoneManager_ = ServiceContainer::Get<Zone::Managers::ZoneManager>();
    // The steps from here on read through the references fetched above, so those come first.
    // Waking again repeats no harm to the data: records that exist are kept and the maps start
    // from empty.
    CheckWorkerZoneDefinitions();
    SetupWorkerZoneData();
    SetupIdMaps();
}

DataObjects::WorkerZoneDataCollection* WorkerZoneManager::workerZoneDataCollection() const {
    return gameState_ ? &gameState_->workerZoneDataCollection() : nullptr;
}

// The result is a list of borrowed pointers, meant for use on the spot. Without a zone manager or
// its definitions it is empty, and the loops over it do nothing.
std::vector<const WorkerZoneDefinition*> WorkerZoneManager::GetWorkerZoneDefinitions() const {
    std::vector<const WorkerZoneDefinition*> workerZones;
    const auto* zones = zoneManager_ ? zoneManager_->zoneDefinitions.Get() : nullptr;
    if (zones == nullptr)
        return workerZones;
    for (const auto* d : zones->All()) {
        // The zone list mixes kinds; the cast gives null for a zone that is not a worker zone,
        // which drops it here.
        if (const auto* workerZone = dynamic_cast<const WorkerZoneDefinition*>(d))
            workerZones.push_back(workerZone);
    }
    return workerZones;
}

void WorkerZoneManager::CheckWorkerZoneDefinitions() const {
    const auto* zones = zoneManager_ ? zoneManager_->zoneDefinitions.Get() : nullptr;
    if (zones == nullptr)
        return;
    Engine::ContentReport report;
    // Goes through the references and not All(), because the report needs the reference's name to
    // point to the definition's file. A reference that resolves to nothing casts to null and is
    // skipped.
    for (const auto& ref : zones->zoneDefinitions) {
        const auto* d = dynamic_cast<const WorkerZoneDefinition*>(ref.Get());
        // GetResourceLimit() gives the limit the game works with, so a difference from the
        // authored number means that number was not usable as written.
        if (d == nullptr || d->resourceLimit == d->GetResourceLimit())
            continue;
        // Every pickup is drawn and each refill places them all: a limit of thousands would stall the frame
        // that fills the zone.
        report.Add(Engine::ContentError{Engine::Content::File("definitions", ref.name, ".json"), "",
                                        "resourceLimit",
                                        "a number of field resources from 0 to " +
                                            std::to_string(WorkerZoneDefinition::kMaxResourceLimit),
                                        "number " + std::to_string(d->resourceLimit)});
    }
    // Logged together after the loop, so one start shows every bad definition. The definitions
    // themselves are left as they are.
    report.LogErrors();
}

void WorkerZoneManager::SetupWorkerZoneData() {
    auto* records = workerZoneDataCollection();
    if (records == nullptr)
        return;
    // A record once made is the player's: only zones never seen get a new one.
    for (const auto* d : GetWorkerZoneDefinitions()) {
        // With zones 2 and 3 defined and only 2 in the save, just 3 gets a record. Records whose
        // zone is no longer defined are not removed.
        if (records->FindById(d->zoneId) == nullptr) {
            DataObjects::WorkerZoneData data;
            data.zoneId = d->zoneId;
            records->Add(std::move(data));
        }
    }
}

void WorkerZoneManager::SetupIdMaps() {
    // Without clearing, ids from templates that have since changed would go on pointing to their
    // old zone.
    mapBaseIdZoneId.clear();
    mapGeneratorIdZoneId.clear();
    mapMonumentIdZoneId.clear();
    mapStorageIdZoneId.clear();
    // Building ids are unique across the game; should two templates share one, the later zone wins.
    for (const auto* d : GetWorkerZoneDefinitions()) {
        // Each kind of building has its own map, so a base and a generator may carry the same
        // number without clashing.
        for (std::int32_t id : d->GetBaseIds()) mapBaseIdZoneId[id] = d->zoneId;
        for (std::int32_t id : d->GetGeneratorIds()) mapGeneratorIdZoneId[id] = d->zoneId;
        for (std::int32_t id : d->GetMonumentIds()) mapMonumentIdZoneId[id] = d->zoneId;
        for (std::int32_t id : d->GetStorageIds()) mapStorageIdZoneId[id] = d->zoneId;
    }
}

std::int32_t WorkerZoneManager::FindZoneId(const IdMap& map, std::int32_t id) {
    const auto it = map.find(id);
    // -1 stands for "no zone". The definition lookups below pass it on unchecked and end with
    // null, so callers need to test only the final result.
    return it != map.end() ? it->second : -1;
}

std::int32_t WorkerZoneManager::FindZoneIdByBaseId(std::int32_t baseId) const {
    return FindZoneId(mapBaseIdZoneId, baseId);
}
std::int32_t WorkerZoneManager::FindZoneIdByGeneratorId(std::int32_t generatorId) const {
    return FindZoneId(mapGeneratorIdZoneId, generatorId);
}
std::int32_t WorkerZoneManager::FindZoneIdByMonumentId(std::int32_t monumentId) const {
    return FindZoneId(mapMonumentIdZoneId, monumentId);
}
std::int32_t WorkerZoneManager::FindZoneIdByStorageId(std::int32_t storageId) const {
    return FindZoneId(mapStorageIdZoneId, storageId);
}

const WorkerZoneDefinition* WorkerZoneManager::FindWorkZoneDefinitionById(std::int32_t zoneId) const {
    const auto* d = zoneManager_ ? zoneManager_->FindZoneDefinition(zoneId) : nullptr;
    // Null both for an unknown zone and for one that is not a worker zone; the cast of a null
    // pointer is null, so no separate test is needed.
    return dynamic_cast<const WorkerZoneDefinition*>(d);
}
const WorkerZoneDefinition* WorkerZoneManager::FindWorkZoneDefinitionByBaseId(std::int32_t baseId) const {
    // For example, a base of zone 2 gives id 2 and then that zone's definition. The other three
    // work the same way through their own maps.
    return FindWorkZoneDefinitionById(FindZoneIdByBaseId(baseId));
}
const WorkerZoneDefinition* WorkerZoneManager::FindWorkZoneDefinitionByGeneratorId(
    std::int32_t generatorId) const {
    return FindWorkZoneDefinitionById(FindZoneIdByGeneratorId(generatorId));
}
const WorkerZoneDefinition* WorkerZoneManager::FindWorkZoneDefinitionByMonumentId(
    std::int32_t monumentId) const {
    return FindWorkZoneDefinitionById(FindZoneIdByMonumentId(monumentId));
}
const WorkerZoneDefinition* WorkerZoneManager::FindWorkZoneDefinitionByStorageId(
    std::int32_t storageId) const {
    return FindWorkZoneDefinitionById(FindZoneIdByStorageId(storageId));
}

DataObjects::WorkerZoneData* WorkerZoneManager::FindWorkZoneDataById(std::int32_t zoneId) const {
    auto* records = workerZoneDataCollection();
    return records != nullptr ? records->FindById(zoneId) : nullptr;
}

void WorkerZoneManager::SetMood(std::int32_t zoneId, double mood) {
    DataObjects::WorkerZoneData* data = FindWorkZoneDataById(zoneId);
    if (data == nullptr)
        return;
    // Stored before the event is raised, so a listener that calls GetMood() reads the new total.
    // The event goes out even when the value is unchanged. The total is kept as given, not limited
    // to [0, 1]; it is what the workers' mood is divided by.
    data->moodTotal = mood;
    onMoodChange.Raise(Events::MoodChangeEvent{zoneId});
}

double WorkerZoneManager::GetMood(std::int32_t zoneId) const {
    const DataObjects::WorkerZoneData* data = FindWorkZoneDataById(zoneId);
    // The 0 for a missing record looks the same as a stored total of 0; a caller that must tell
    // them apart has to look up the record.
    return data != nullptr ? data->moodTotal : 0;
}

APIARY_REGISTER_COMPONENT(WorkerZoneManager);

}  // namespace Modules::Game::WorkerZone::Managers
