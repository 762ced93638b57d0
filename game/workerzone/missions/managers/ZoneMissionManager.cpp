/*
 * Moves each zone along its chain of missions. Setup resumes a saved mission or starts the next
 * one; handlers then push progress in, ChangeValue stores and announces it, and completion removes
 * the record, announces the reward and starts the successor. Progress and the current mission id
 * live in the zone's record, while the handler map exists only in memory and is rebuilt by
 * resuming. The current id stays on a finished mission after its record is gone, and so marks the
 * zone's place in the chain.
 */
#include "game/workerzone/missions/managers/ZoneMissionManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/dataobjects/WorkerZoneData.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Missions::Managers {

using Currency::DataObjects::CurrencyAmount;
using WorkerZone::DataObjects::WorkerZoneData;
using WorkerZone::DataObjects::ZoneMissionData;
using WorkerZone::DataObjects::Missions::ZoneMissionDefinition;

ZoneMissionManager::ZoneMissionManager() = default;
ZoneMissionManager::~ZoneMissionManager() = default;

void ZoneMissionManager::Awake() {
    workerZoneManager_ =
        Framework::Services::ServiceContainer::Get<WorkerZone::Managers::WorkerZoneManager>();
}

// Until the gate opens there are no handlers, so simulation events before then advance nothing.
void ZoneMissionManager::Start() {
    playGate_.WhenOpen(*this, [this] { SetupZoneMissions(); });
}

void ZoneMissionManager::SetupZoneMissions() {
    const auto* definitions = zoneMissionDefinitions.Get();
    if (definitions == nullptr)
        return;
    for (const auto& catalogue : *definitions) {
        // At most one of these two calls acts for a zone: resuming needs the current mission's
        // record, starting needs it to be absent.
        ResumeCurrentZoneMission(catalogue.zoneId);
        StartNextZoneMission(catalogue.zoneId);
    }
}

WorkerZoneData* ZoneMissionManager::FindZoneData(std::int32_t zoneId) const {
    const auto* zones = workerZoneManager_.Get();
    return zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
}

// Takes the first match over all catalogues, so mission ids have to be unique across zones, not
// just within one.
const ZoneMissionDefinition* ZoneMissionManager::FindZoneMissionDefinition(std::int32_t zoneMissionId) const {
    const auto* definitions = zoneMissionDefinitions.Get();
    if (definitions == nullptr)
        return nullptr;
    for (const auto& catalogue : *definitions) {
        if (const ZoneMissionDefinition* found = catalogue.FindById(zoneMissionId))
            return found;
    }
    return nullptr;
}

std::int32_t ZoneMissionManager::FindZoneIdByZoneMissionId(std::int32_t zoneMissionId) const {
    const auto* definitions = zoneMissionDefinitions.Get();
    if (definitions == nullptr)
        return -1;
    for (const auto& catalogue : *definitions) {
        if (catalogue.FindById(zoneMissionId) != nullptr)
            return catalogue.zoneId;
    }
    return -1;
}

// May name a mission that is already finished; only FindCurrentZoneMissionData tells whether it is
// still running.
std::int32_t ZoneMissionManager::FindCurrentZoneMissionId(std::int32_t zoneId) const {
    const WorkerZoneData* zone = FindZoneData(zoneId);
    return zone != nullptr ? zone->missions.currentZoneMissionId : -1;
}

// Null between two missions and after the end of the chain, even though the current id is still
// set.
ZoneMissionData* ZoneMissionManager::FindCurrentZoneMissionData(std::int32_t zoneId) const {
    WorkerZoneData* zone = FindZoneData(zoneId);
    return zone != nullptr ? zone->missions.FindById(zone->missions.currentZoneMissionId) : nullptr;
}

std::int32_t ZoneMissionManager::FindNextZoneMissionId(std::int32_t zoneId) const {
    const WorkerZoneData* zone = FindZoneData(zoneId);
    const auto* definitions = zoneMissionDefinitions.Get();
    const auto* catalogue = definitions != nullptr ? definitions->FindByZoneId(zoneId) : nullptr;
    if (zone == nullptr || catalogue == nullptr)
        return -1;
    // Relies on the catalogue listing its ids in ascending order, as the first larger id wins.
    // After 23, a catalogue with 25 next gives 25, so gaps are harmless; with 25 listed before 24,
    // mission 24 would be passed over.
    for (const auto& ref : *catalogue) {
        const ZoneMissionDefinition* d = ref.Get();
        if (d != nullptr && d->zoneMissionId > zone->missions.currentZoneMissionId)
            return d->zoneMissionId;
    }
    return -1;
}

ZoneMissionData* ZoneMissionManager::FindZoneMissionDataById(std::int32_t zoneMissionId) const {
    WorkerZoneData* zone = FindZoneData(FindZoneIdByZoneMissionId(zoneMissionId));
    return zone != nullptr ? zone->missions.FindById(zoneMissionId) : nullptr;
}

void ZoneMissionManager::ChangeValue(ZoneMissionData& data, std::int32_t value) {
    // Copied because a subscriber may complete the mission during the raise, which removes the
    // record behind `data`. The reference must not be used after that.
    const std::int32_t id = data.zoneMissionId;
    data.value = std::min(value, data.valueRequired);
    onZoneMissionUpdate.Raise(WorkerZone::Events::ZoneMissionUpdateEvent{id});
    // A subscriber of the update may have moved the mission on: the record is looked up again.
    const ZoneMissionData* current = FindZoneMissionDataById(id);
    if (current != nullptr && current->value >= current->valueRequired)
        CompleteZoneMission(id);
}

void ZoneMissionManager::IncrementZoneMissionValue(std::int32_t zoneMissionId, std::int32_t delta) {
    Engine::Log::Info("increment {0}", zoneMissionId);
    ZoneMissionData* data = FindZoneMissionDataById(zoneMissionId);
    if (data == nullptr)
        return;
    Engine::Log::Info("zone mission {0}: {1} of {2}", data->zoneMissionId, data->value, data->valueRequired);
    Engine::Log::Info("{0}", Engine::ToJsonText(*data));
    // Widened, so a delta near the int limits cannot overflow; never below 0, which the record holds as its
    // floor.
    const std::int64_t sum = static_cast<std::int64_t>(data->value) + delta;
    // Goes on even when the clamp leaves the value unchanged: 1 of 1 plus 1 stays 1, yet the
    // update is raised and the mission completes. That is how a mission that started full gets
    // finished. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    ChangeValue(
        *data, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::max(data->valueRequired, 0))));
}

void ZoneMissionManager::SetZoneMissionValue(std::int32_t zoneMissionId, std::int32_t value) {
    ZoneMissionData* data = FindZoneMissionDataById(zoneMissionId);
    // Compared before the cap, so a value above the target passes while there is progress left to
    // make. A full record ignores a further report of its own value.
    if (data == nullptr || data->value >= value)
        return;
    ChangeValue(*data, value);
}

void ZoneMissionManager::CompleteZoneMission(std::int32_t zoneMissionId) {
    const std::int32_t zoneId = FindZoneIdByZoneMissionId(zoneMissionId);
    WorkerZoneData* zone = FindZoneData(zoneId);
    ZoneMissionData* data = zone != nullptr ? zone->missions.FindById(zoneMissionId) : nullptr;
    // The record doubles as the guard against completing twice: once it is removed, another call
    // returns here and no second reward is announced.
    if (data == nullptr)
        return;
    // The handler may be the caller, inside its own event method: it stops listening and goes, and its method
    // touches nothing of its own afterwards.
    if (auto it = zoneMissionHandlers.find(zoneMissionId); it != zoneMissionHandlers.end()) {
        // The local owner keeps the handler alive while its map entry goes and its subscription
        // ends. It is destroyed at the end of this block, before any subscriber hears of the
        // completion.
        std::unique_ptr<Handlers::ZoneMissionHandler> handler = std::move(it->second);
        zoneMissionHandlers.erase(it);
        if (handler != nullptr)
            handler->Deconstruct();
    }
    // Removed before the event, so subscribers find no running record. The current id is left
    // alone because the search for the next mission starts from it.
    zone->missions.Remove(*data);
    onZoneMissionComplete.Raise(
        WorkerZone::Events::ZoneMissionCompleteEvent{zoneMissionId, GetZoneMissionReward(zoneMissionId)});
    // Comes last, so the completion is announced before the next mission's start.
    StartNextZoneMission(zoneId);
}

void ZoneMissionManager::ResumeCurrentZoneMission(std::int32_t zoneId) {
    const std::int32_t id = FindCurrentZoneMissionId(zoneId);
    const ZoneMissionData* data = FindCurrentZoneMissionData(zoneId);
    const ZoneMissionDefinition* definition = FindZoneMissionDefinition(id);
    // An existing handler is kept, so a repeated call does not subscribe twice.
    if (data == nullptr || definition == nullptr || zoneMissionHandlers.contains(id))
        return;
    Engine::Log::Info("resume {0}", id);
    // No start event is raised and the saved value stays as it was. The entry may be null for a
    // kind without a handler, which CompleteZoneMission allows for.
    zoneMissionHandlers[id] = definition->CreateMissionHandler();
}

void ZoneMissionManager::StartNextZoneMission(std::int32_t zoneId) {
    const ZoneMissionData* current = FindCurrentZoneMissionData(zoneId);
    WorkerZoneData* zone = FindZoneData(zoneId);
    const ZoneMissionDefinition* definition = FindZoneMissionDefinition(FindNextZoneMissionId(zoneId));
    if (current != nullptr || definition == nullptr || zone == nullptr)
        return;
    std::unique_ptr<Handlers::ZoneMissionHandler> handler = definition->CreateMissionHandler();
    // A kind without a handler could never be measured; the chain waits on it rather than skip it unseen.
    if (handler == nullptr)
        return;
    // The handler has to exist first, since only it knows the starting value and target of its
    // kind.
    ZoneMissionData data = handler->CreateMissionData(zoneId);
    data.zoneMissionId = definition->zoneMissionId;
    zoneMissionHandlers[data.zoneMissionId] = std::move(handler);
    zone->missions.Add(data);
    zone->missions.currentZoneMissionId = data.zoneMissionId;
    // Raised once handler, record and current id are in place, so a subscriber already sees the
    // mission running. A record that starts full is not completed here.
    onZoneMissionStart.Raise(WorkerZone::Events::ZoneMissionStartEvent{data.zoneMissionId});
}

CurrencyAmount ZoneMissionManager::GetZoneMissionReward(std::int32_t zoneMissionId) const {
    const ZoneMissionDefinition* definition = FindZoneMissionDefinition(zoneMissionId);
    return definition != nullptr ? CurrencyAmount{definition->currencyId, definition->reward}
                                 : CurrencyAmount{0, 0.0};
}

APIARY_REGISTER_COMPONENT(ZoneMissionManager);

}  // namespace Modules::Game::WorkerZone::Missions::Managers
