#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/legal/PlayGate.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/workerzone/dataobjects/ZoneMissionData.h"
#include "game/workerzone/events/ZoneMissionEvents.h"
#include "game/workerzone/missions/dataobjects/ZoneMissionDefinitions.h"
#include "game/workerzone/missions/handlers/ZoneMissionHandler.h"

namespace Modules::Game::WorkerZone::DataObjects {
struct WorkerZoneData;
}

namespace Modules::Game::WorkerZone::Managers {
class WorkerZoneManager;
}

namespace Modules::Game::WorkerZone::Missions::Managers {

// Runs every worker zone's chain of zone missions, all zones at once and from game start on: one active
// mission per zone, in the catalogue's order, each with a handler that measures its progress. Progress is
// kept in the zone's saved record. The reward is only announced with onZoneMissionComplete: whoever shows
// the mission credits it.
class ZoneMissionManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<WorkerZone::DataObjects::Missions::ZoneMissionDefinitions> zoneMissionDefinitions;
    // The live handler of each running mission, by mission id.
    std::map<std::int32_t, std::unique_ptr<Handlers::ZoneMissionHandler>> zoneMissionHandlers;

    Engine::Event<WorkerZone::Events::ZoneMissionCompleteEvent> onZoneMissionComplete;
    Engine::Event<WorkerZone::Events::ZoneMissionUpdateEvent> onZoneMissionUpdate;
    Engine::Event<WorkerZone::Events::ZoneMissionStartEvent> onZoneMissionStart;

    ZoneMissionManager();
    ~ZoneMissionManager() override;

    void Awake() override;
    // Every service exists and the save is loaded by now.
    void Start() override;

    // Resumes the active mission of every zone with a catalogue, then starts the next one where none is.
    void SetupZoneMissions();

    const WorkerZone::DataObjects::Missions::ZoneMissionDefinition* FindZoneMissionDefinition(
        std::int32_t zoneMissionId) const;
    // -1 when no catalogue holds the id.
    std::int32_t FindZoneIdByZoneMissionId(std::int32_t zoneMissionId) const;
    // -1 without the zone's saved record.
    std::int32_t FindCurrentZoneMissionId(std::int32_t zoneId) const;
    WorkerZone::DataObjects::ZoneMissionData* FindCurrentZoneMissionData(std::int32_t zoneId) const;
    // The first mission of the zone's catalogue with an id above the current one; -1 when there is none.
    std::int32_t FindNextZoneMissionId(std::int32_t zoneId) const;
    WorkerZone::DataObjects::ZoneMissionData* FindZoneMissionDataById(std::int32_t zoneMissionId) const;

    // Progress never goes down: a value not above the current one changes nothing.
    void SetZoneMissionValue(std::int32_t zoneMissionId, std::int32_t value);
    void IncrementZoneMissionValue(std::int32_t zoneMissionId, std::int32_t delta = 1);

    void CompleteZoneMission(std::int32_t zoneMissionId);
    void ResumeCurrentZoneMission(std::int32_t zoneId);
    void StartNextZoneMission(std::int32_t zoneId);

    // (0, 0) for an unknown mission.
    Currency::DataObjects::CurrencyAmount GetZoneMissionReward(std::int32_t zoneMissionId) const;

    WorkerZone::Managers::WorkerZoneManager* workerZoneManager() const { return workerZoneManager_.Get(); }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("zoneMissionDefinitions", zoneMissionDefinitions);
    }

private:
    // Nothing of the game runs before the player accepted the legal documents.
    Framework::Legal::PlayGate playGate_;
    WorkerZone::DataObjects::WorkerZoneData* FindZoneData(std::int32_t zoneId) const;
    // Raises the update and completes the mission once its target is reached.
    void ChangeValue(WorkerZone::DataObjects::ZoneMissionData& data, std::int32_t value);

    Engine::Ref<WorkerZone::Managers::WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Missions::Managers
