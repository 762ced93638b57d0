#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/workerzone/dataobjects/ZoneMissionData.h"
#include "game/workerzone/events/BaseEvents.h"
#include "game/workerzone/events/GeneratorEvents.h"
#include "game/workerzone/events/StorageEvents.h"
#include "game/workerzone/events/WorkerEvents.h"
#include "game/workerzone/missions/dataobjects/ZoneMissionDefinition.h"

namespace Modules::Game::WorkerZone::Managers {
class BaseManager;
class GeneratorManager;
class StorageManager;
class WorkerManager;
class WorkerZoneManager;
}  // namespace Modules::Game::WorkerZone::Managers

namespace Modules::Game::WorkerZone::Missions::Managers {
class ZoneMissionManager;
}

namespace Modules::Game::WorkerZone::Missions::Handlers {

namespace Missions = WorkerZone::DataObjects::Missions;
using WorkerZone::DataObjects::ZoneMissionData;

// Measures the progress of one running zone mission: it listens to the simulation manager of its kind and
// reports to the zone-mission manager. Made by the mission's definition when the mission starts or resumes;
// the manager drops it when the mission completes, which may happen inside its own event method, so an event
// method touches nothing of its own after reporting.
class ZoneMissionHandler {
public:
    virtual ~ZoneMissionHandler() = default;
    ZoneMissionHandler(const ZoneMissionHandler&) = delete;
    ZoneMissionHandler& operator=(const ZoneMissionHandler&) = delete;

    // The record a mission starts with in `zoneId`.
    virtual ZoneMissionData CreateMissionData(std::int32_t zoneId) = 0;
    // Stops listening.
    void Deconstruct() { subscription_.Reset(); }

protected:
    explicit ZoneMissionHandler(const Missions::ZoneMissionDefinition& definition);

    std::int32_t MissionId() const { return missionDefinition_.zoneMissionId; }
    // The zone whose catalogue holds this mission; -1 when none does.
    std::int32_t MissionZoneId() const;
    bool MissionZoneHasRecord() const;

    const Missions::ZoneMissionDefinition& missionDefinition_;
    Engine::Ref<WorkerZone::Managers::WorkerZoneManager> workerZoneManager_;
    Engine::Ref<Managers::ZoneMissionManager> zoneMissionManager_;
    Engine::Subscription subscription_;
};

// Unlocked generators of the zone up to `amount`.
class ReachGeneratorAmountZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit ReachGeneratorAmountZoneMissionHandler(
        const Missions::ReachGeneratorAmountZoneMissionDefinition& definition);
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;

private:
    void OnUnlockGenerator(const WorkerZone::Events::UnlockGeneratorEvent& e);

    const Missions::ReachGeneratorAmountZoneMissionDefinition& definition_;
    Engine::Ref<WorkerZone::Managers::GeneratorManager> generatorManager_;
};

// Some generator of the zone at the definition's level.
class ReachGeneratorLevelZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit ReachGeneratorLevelZoneMissionHandler(
        const Missions::ReachGeneratorLevelMissionDefinition& definition);
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;

private:
    void OnUpgradeGenerator(const WorkerZone::Events::UpgradeGeneratorEvent& e);

    const Missions::ReachGeneratorLevelMissionDefinition& definition_;
    Engine::Ref<WorkerZone::Managers::GeneratorManager> generatorManager_;
};

// Unlocked storages of the zone up to `amount`.
class ReachStorageAmountZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit ReachStorageAmountZoneMissionHandler(
        const Missions::ReachStorageAmountZoneMissionDefinition& definition);
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;

private:
    void OnUnlockStorage(const WorkerZone::Events::UnlockStorageEvent& e);

    const Missions::ReachStorageAmountZoneMissionDefinition& definition_;
    Engine::Ref<WorkerZone::Managers::StorageManager> storageManager_;
};

// Some storage of the zone at the definition's level.
class ReachStorageLevelZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit ReachStorageLevelZoneMissionHandler(
        const Missions::ReachStorageLevelZoneMissionDefinition& definition);
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;

private:
    void OnUpgradeStorage(const WorkerZone::Events::UpgradeStorageEvent& e);

    const Missions::ReachStorageLevelZoneMissionDefinition& definition_;
    Engine::Ref<WorkerZone::Managers::StorageManager> storageManager_;
};

// Workers bought in the zone from the start of the mission on.
class ReachWorkerAmountZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit ReachWorkerAmountZoneMissionHandler(
        const Missions::ReachWorkerAmountZoneMissionDefinition& definition);
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;

private:
    void OnBuildWorker(const WorkerZone::Events::BuildWorkerEvent& e);

    const Missions::ReachWorkerAmountZoneMissionDefinition& definition_;
    Engine::Ref<WorkerZone::Managers::WorkerManager> workerManager_;
};

// The zone's highest base level, which is the workers' level, at the definition's level.
class ReachWorkerLevelZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit ReachWorkerLevelZoneMissionHandler(
        const Missions::ReachWorkerLevelZoneMissionDefinition& definition);
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;

private:
    void OnUpgradeBase(const WorkerZone::Events::UpgradeBaseEvent& e);

    const Missions::ReachWorkerLevelZoneMissionDefinition& definition_;
    Engine::Ref<WorkerZone::Managers::BaseManager> baseManager_;
};

// One more generator of the zone unlocked.
class UnlockGeneratorZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit UnlockGeneratorZoneMissionHandler(
        const Missions::UnlockGeneratorZoneMissionDefinition& definition);
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;

private:
    void OnUnlockGenerator(const WorkerZone::Events::UnlockGeneratorEvent& e);

    Engine::Ref<WorkerZone::Managers::GeneratorManager> generatorManager_;
};

// One more storage of the zone unlocked.
class UnlockStorageZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit UnlockStorageZoneMissionHandler(const Missions::UnlockStorageZoneMissionDefinition& definition);
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;

private:
    void OnUnlockStorage(const WorkerZone::Events::UnlockStorageEvent& e);

    Engine::Ref<WorkerZone::Managers::StorageManager> storageManager_;
};

// Listens to nothing: nothing advances this mission.
class UnlockBaseZoneMissionHandler : public ZoneMissionHandler {
public:
    explicit UnlockBaseZoneMissionHandler(const Missions::UnlockBaseZoneMissionDefinition& definition)
        : ZoneMissionHandler(definition) {}
    ZoneMissionData CreateMissionData(std::int32_t zoneId) override;
};

}  // namespace Modules::Game::WorkerZone::Missions::Handlers
