#include "game/workerzone/managers/WorkerManager.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

void WorkerManager::Awake() {
    workerZoneManager_ = Framework::Services::ServiceContainer::Get<WorkerZoneManager>();
}

void WorkerManager::OnDestroy() {
    onBuildWorker.RemoveAll();
    onSpawnWorker.RemoveAll();
    onUnloadWorker.RemoveAll();
}

const DataObjects::WorkerDefinition* WorkerManager::FindWorkerDefinition(std::int32_t workerType) const {
    const auto* definitions = workerDefinitions.Get();
    return definitions != nullptr ? definitions->FindByType(workerType) : nullptr;
}

DataObjects::WorkerData* WorkerManager::GetWorkerData(std::int32_t zoneId, std::int32_t workerId) const {
    auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    return zone != nullptr ? zone->workers.FindById(workerId) : nullptr;
}

APIARY_REGISTER_COMPONENT(WorkerManager);

}  // namespace Modules::Game::WorkerZone::Managers
