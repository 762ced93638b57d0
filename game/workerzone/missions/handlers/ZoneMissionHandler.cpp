/*
 * Turns simulation events into mission progress. A handler subscribes in its constructor to one
 * event list of a simulation manager, drops events from outside its mission's zone, and reports
 * what is left to the zone-mission manager. Amount goals add one per event, level goals scan the
 * zone's records again, and unlock goals set the value to 1. CreateMissionData supplies the record
 * when a mission starts; a resumed mission keeps its saved one. A report can complete the mission
 * and destroy the handler that made it, so the report is the last statement in each event path.
 */
#include "game/workerzone/missions/handlers/ZoneMissionHandler.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/dataobjects/WorkerZoneData.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"

namespace Modules::Game::WorkerZone::Missions::Handlers {

using Framework::Services::ServiceContainer;
using namespace WorkerZone::Events;
using WorkerZone::DataObjects::WorkerZoneData;
namespace Zone = WorkerZone::Managers;

namespace {

// Subscribes `method` of `handler` to `list` of the manager found in the container, if there is one.
template <class Manager, class Event, class Handler>
Engine::Ref<Manager> Listen(Engine::Subscription& subscription, Engine::Event<Event> Manager::*list,
                            Handler* handler, void (Handler::*method)(const Event&)) {
    Manager* manager = ServiceContainer::Get<Manager>();
    // Without the manager the handler still exists but hears nothing, and the returned reference
    // is empty, so users of it test Get() first. The lambda holds a bare pointer to the handler,
    // so the subscription must not outlive it; it is a member of the handler, and Deconstruct ends
    // it earlier.
    if (manager != nullptr)
        (manager->*list).Add([handler, method](const Event& e) { (handler->*method)(e); }, &subscription);
    return Engine::Ref<Manager>(manager);
}

// A level goal: when the event's building stands in the mission's zone and the highest level over that
// zone's `records` is at `level` or above, reports the goal reached: with `reached` or, without it, with that
// highest level, which the clamp to the target turns into 1.
template <class Records>
void ReportLevel(Managers::ZoneMissionManager* missions, const Zone::WorkerZoneManager* zones,
                 std::int32_t missionId, std::int32_t buildingZoneId, Records WorkerZoneData::*records,
                 std::int32_t level, std::optional<std::int32_t> reached) {
    if (missions == nullptr || zones == nullptr)
        return;
    const std::int32_t zoneId = missions->FindZoneIdByZoneMissionId(missionId);
    // An event from another zone leaves the record null and ends here, before any level is read.
    const WorkerZoneData* zone = buildingZoneId == zoneId ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    if (zone == nullptr)
        return;
    std::int32_t highest = 0;
    // The whole zone is scanned, not just the building that was upgraded, so a level reached
    // before the mission started counts at the next upgrade. With a goal of 3 and levels 1 and 4,
    // raising the first building to 2 reports success because the highest is 4.
    for (const auto& r : zone->*records) highest = std::max(highest, r.level);
    // Below the goal nothing is reported at all, so a partial advance raises no update event.
    if (highest >= level)
        missions->SetZoneMissionValue(missionId, reached.value_or(highest));
}

}  // namespace

// The definition is kept by reference, as are the typed ones in derived handlers, so it has to
// outlive the handler. Both managers are looked up once, here; either may be absent, which is why
// the event methods test them again.
ZoneMissionHandler::ZoneMissionHandler(const Missions::ZoneMissionDefinition& definition)
    : missionDefinition_(definition),
      workerZoneManager_(ServiceContainer::Get<Zone::WorkerZoneManager>()),
      zoneMissionManager_(ServiceContainer::Get<Managers::ZoneMissionManager>()) {}

// Searched in the catalogues on each call rather than stored. An absent zone-mission manager also
// gives -1.
std::int32_t ZoneMissionHandler::MissionZoneId() const {
    const auto* missions = zoneMissionManager_.Get();
    return missions != nullptr ? missions->FindZoneIdByZoneMissionId(MissionId()) : -1;
}

// The mission's progress lives inside the zone's saved record, so without that record there is
// nothing to advance.
bool ZoneMissionHandler::MissionZoneHasRecord() const {
    const auto* zones = workerZoneManager_.Get();
    return zones != nullptr && zones->FindWorkZoneDataById(MissionZoneId()) != nullptr;
}

// --- reach an amount of generators ---

ReachGeneratorAmountZoneMissionHandler::ReachGeneratorAmountZoneMissionHandler(
    const Missions::ReachGeneratorAmountZoneMissionDefinition& definition)
    : ZoneMissionHandler(definition), definition_(definition) {
    generatorManager_ = Listen(subscription_, &Zone::GeneratorManager::onUnlockGenerator, this,
                               &ReachGeneratorAmountZoneMissionHandler::OnUnlockGenerator);
}

// Generators unlocked before the mission began count. With an amount of 3, two unlocked give 2 of
// 3 and five give 3 of 3. A record that starts full is not completed here; the zone's next unlock
// event does that.
ZoneMissionData ReachGeneratorAmountZoneMissionHandler::CreateMissionData(std::int32_t zoneId) {
    const auto* generators = generatorManager_.Get();
    const std::int32_t unlocked = generators != nullptr ? generators->GetNumGenerators(zoneId) : 0;
    return {MissionId(), std::min(unlocked, definition_.amount), definition_.amount};
}

// Adds one per event instead of counting again, so the starting count and the later events
// together must cover each generator once.
void ReachGeneratorAmountZoneMissionHandler::OnUnlockGenerator(const UnlockGeneratorEvent& e) {
    const auto* zones = workerZoneManager_.Get();
    auto* missions = zoneMissionManager_.Get();
    // The null tests come first because the zone lookup behind them uses the pointer.
    if (zones == nullptr || missions == nullptr ||
        zones->FindZoneIdByGeneratorId(e.generatorId) != MissionZoneId() || !MissionZoneHasRecord())
        return;
    missions->IncrementZoneMissionValue(MissionId(), 1);
}

// --- reach a generator level ---

ReachGeneratorLevelZoneMissionHandler::ReachGeneratorLevelZoneMissionHandler(
    const Missions::ReachGeneratorLevelMissionDefinition& definition)
    : ZoneMissionHandler(definition), definition_(definition) {
    generatorManager_ = Listen(subscription_, &Zone::GeneratorManager::onUpgradeGenerator, this,
                               &ReachGeneratorLevelZoneMissionHandler::OnUpgradeGenerator);
}

// The target is a flag, 0 of 1, not the level itself. Levels already reached are not looked at
// here; the first upgrade in the zone after the start finds them.
ZoneMissionData ReachGeneratorLevelZoneMissionHandler::CreateMissionData(std::int32_t) {
    return {MissionId(), 0, 1};
}

void ReachGeneratorLevelZoneMissionHandler::OnUpgradeGenerator(const UpgradeGeneratorEvent& e) {
    const auto* zones = workerZoneManager_.Get();
    // The null test is needed in the argument itself, since arguments are evaluated before
    // ReportLevel can check anything. The -1 is never compared, because ReportLevel returns first
    // when the zones are missing.
    ReportLevel(zoneMissionManager_.Get(), zones, MissionId(),
                zones != nullptr ? zones->FindZoneIdByGeneratorId(e.generatorId) : -1,
                &WorkerZoneData::generators, definition_.level, 1);
}

// --- reach an amount of storages ---

ReachStorageAmountZoneMissionHandler::ReachStorageAmountZoneMissionHandler(
    const Missions::ReachStorageAmountZoneMissionDefinition& definition)
    : ZoneMissionHandler(definition), definition_(definition) {
    Engine::Log::Info("init zone mission {0}", MissionId());
    storageManager_ = Listen(subscription_, &Zone::StorageManager::onUnlockStorage, this,
                             &ReachStorageAmountZoneMissionHandler::OnUnlockStorage);
}

// Storages that are already open count, capped at the target: with an amount of 1 and one storage
// open, the mission starts at 1 of 1 and waits for the next unlock in the zone to complete.
ZoneMissionData ReachStorageAmountZoneMissionHandler::CreateMissionData(std::int32_t zoneId) {
    const auto* storages = storageManager_.Get();
    const std::int32_t unlocked = storages != nullptr ? storages->GetNumStorages(zoneId) : 0;
    return {MissionId(), std::min(unlocked, definition_.amount), definition_.amount};
}

void ReachStorageAmountZoneMissionHandler::OnUnlockStorage(const UnlockStorageEvent& e) {
    const auto* zones = workerZoneManager_.Get();
    auto* missions = zoneMissionManager_.Get();
    if (zones == nullptr || missions == nullptr)
        return;
    const std::int32_t zoneId = MissionZoneId();
    const std::int32_t storageZoneId = zones->FindZoneIdByStorageId(e.storageId);
    // Logged ahead of the zone test, so an unlock that is turned down also leaves both zone ids in
    // the log.
    Engine::Log::Info("unlock storage: {0}", e.storageId);
    Engine::Log::Info("{0}", Engine::ToJsonText(definition_));
    Engine::Log::Info("{0}", zoneId);
    Engine::Log::Info("{0}", storageZoneId);
    if (storageZoneId != zoneId || !MissionZoneHasRecord())
        return;
    missions->IncrementZoneMissionValue(MissionId(), 1);
}

// --- reach a storage level ---

ReachStorageLevelZoneMissionHandler::ReachStorageLevelZoneMissionHandler(
    const Missions::ReachStorageLevelZoneMissionDefinition& definition)
    : ZoneMissionHandler(definition), definition_(definition) {
    storageManager_ = Listen(subscription_, &Zone::StorageManager::onUpgradeStorage, this,
                             &ReachStorageLevelZoneMissionHandler::OnUpgradeStorage);
}

// Starts at 0 of 1 whatever level the storages have; the scan at the next storage upgrade decides.
ZoneMissionData ReachStorageLevelZoneMissionHandler::CreateMissionData(std::int32_t) {
    return {MissionId(), 0, 1};
}

// Works like the generator level goal, but resolves the zone from the storage and scans the
// storage records.
void ReachStorageLevelZoneMissionHandler::OnUpgradeStorage(const UpgradeStorageEvent& e) {
    const auto* zones = workerZoneManager_.Get();
    ReportLevel(zoneMissionManager_.Get(), zones, MissionId(),
                zones != nullptr ? zones->FindZoneIdByStorageId(e.storageId) : -1, &WorkerZoneData::storages,
                definition_.level, 1);
}

// --- reach an amount of workers ---

ReachWorkerAmountZoneMissionHandler::ReachWorkerAmountZoneMissionHandler(
    const Missions::ReachWorkerAmountZoneMissionDefinition& definition)
    : ZoneMissionHandler(definition), definition_(definition) {
    Engine::Log::Info("init zone mission {0}", MissionId());
    workerManager_ = Listen(subscription_, &Zone::WorkerManager::onBuildWorker, this,
                            &ReachWorkerAmountZoneMissionHandler::OnBuildWorker);
}

// Existing workers are not counted, unlike in the generator and storage amounts: a zone that
// already has ten workers still needs two more for an amount of 2.
ZoneMissionData ReachWorkerAmountZoneMissionHandler::CreateMissionData(std::int32_t) {
    return {MissionId(), 0, definition_.amount};
}

void ReachWorkerAmountZoneMissionHandler::OnBuildWorker(const BuildWorkerEvent& e) {
    Engine::Log::Info("build worker event: {0}", e.zoneId);
    Engine::Log::Info("{0}", Engine::ToJsonText(definition_));
    auto* missions = zoneMissionManager_.Get();
    // The event carries its zone id, so no building has to be resolved and the zone manager is
    // needed only inside MissionZoneHasRecord.
    if (missions == nullptr || e.zoneId != MissionZoneId() || !MissionZoneHasRecord())
        return;
    missions->IncrementZoneMissionValue(MissionId(), 1);
}

// --- reach a worker level ---

ReachWorkerLevelZoneMissionHandler::ReachWorkerLevelZoneMissionHandler(
    const Missions::ReachWorkerLevelZoneMissionDefinition& definition)
    : ZoneMissionHandler(definition), definition_(definition) {
    // Listens to base upgrades, not to worker events, because the level it measures is stored in
    // the base records.
    baseManager_ = Listen(subscription_, &Zone::BaseManager::onUpgradeBase, this,
                          &ReachWorkerLevelZoneMissionHandler::OnUpgradeBase);
}

ZoneMissionData ReachWorkerLevelZoneMissionHandler::CreateMissionData(std::int32_t) {
    return {MissionId(), 0, 1};
}

void ReachWorkerLevelZoneMissionHandler::OnUpgradeBase(const UpgradeBaseEvent& e) {
    const auto* zones = workerZoneManager_.Get();
    // Passes no fixed value, so the highest level itself is reported. With a goal of 2 and a base
    // at level 2, the value 2 is capped to the target of 1 and the mission completes.
    ReportLevel(zoneMissionManager_.Get(), zones, MissionId(),
                zones != nullptr ? zones->FindZoneIdByBaseId(e.baseId) : -1, &WorkerZoneData::bases,
                definition_.level, std::nullopt);
}

// --- unlock a generator or a storage ---

UnlockGeneratorZoneMissionHandler::UnlockGeneratorZoneMissionHandler(
    const Missions::UnlockGeneratorZoneMissionDefinition& definition)
    : ZoneMissionHandler(definition) {
    // Only the mission id is needed from the definition, and the base class provides it, so no
    // typed reference is kept.
    generatorManager_ = Listen(subscription_, &Zone::GeneratorManager::onUnlockGenerator, this,
                               &UnlockGeneratorZoneMissionHandler::OnUnlockGenerator);
}

// Starts at 0 even if generators are already unlocked: this goal asks for a new unlock, not for a
// total.
ZoneMissionData UnlockGeneratorZoneMissionHandler::CreateMissionData(std::int32_t) {
    return {MissionId(), 0, 1};
}

void UnlockGeneratorZoneMissionHandler::OnUnlockGenerator(const UnlockGeneratorEvent& e) {
    const auto* zones = workerZoneManager_.Get();
    const auto* generators = generatorManager_.Get();
    auto* missions = zoneMissionManager_.Get();
    // The generator's data must already be found when the event arrives, so the generator manager
    // has to store it before raising the event. Otherwise the unlock is ignored.
    if (zones == nullptr || generators == nullptr || missions == nullptr ||
        zones->FindZoneIdByGeneratorId(e.generatorId) != MissionZoneId() ||
        generators->GetGeneratorDataById(e.generatorId) == nullptr)
        return;
    // Set rather than incremented, so reporting it again would change nothing.
    missions->SetZoneMissionValue(MissionId(), 1);
}

UnlockStorageZoneMissionHandler::UnlockStorageZoneMissionHandler(
    const Missions::UnlockStorageZoneMissionDefinition& definition)
    : ZoneMissionHandler(definition) {
    storageManager_ = Listen(subscription_, &Zone::StorageManager::onUnlockStorage, this,
                             &UnlockStorageZoneMissionHandler::OnUnlockStorage);
}

ZoneMissionData UnlockStorageZoneMissionHandler::CreateMissionData(std::int32_t) {
    return {MissionId(), 0, 1};
}

// Follows the same rule as the generator unlock: the storage must belong to the mission's zone and
// its data must exist by the time the event is raised.
void UnlockStorageZoneMissionHandler::OnUnlockStorage(const UnlockStorageEvent& e) {
    const auto* zones = workerZoneManager_.Get();
    const auto* storages = storageManager_.Get();
    auto* missions = zoneMissionManager_.Get();
    if (zones == nullptr || storages == nullptr || missions == nullptr ||
        zones->FindZoneIdByStorageId(e.storageId) != MissionZoneId() ||
        storages->GetStorageData(e.storageId) == nullptr)
        return;
    missions->SetZoneMissionValue(MissionId(), 1);
}

ZoneMissionData UnlockBaseZoneMissionHandler::CreateMissionData(std::int32_t) {
    return {MissionId(), 0, 1};
}

}  // namespace Modules::Game::WorkerZone::Missions::Handlers
