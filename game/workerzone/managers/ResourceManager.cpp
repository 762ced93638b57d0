#include "game/workerzone/managers/ResourceManager.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

void ResourceManager::Awake() {
    workerZoneManager_ = Framework::Services::ServiceContainer::Get<WorkerZoneManager>();
}

void ResourceManager::OnDestroy() {
    onCollectResource.RemoveAll();
    onSpawnResource.RemoveAll();
}

DataObjects::ResourceData* ResourceManager::FindResourceData(std::int32_t zoneId,
                                                             std::int32_t resourceId) const {
    auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    return zone != nullptr ? zone->resources.FindById(resourceId) : nullptr;
}

// The balances' manager is "ResourceManager" already.
[[maybe_unused]] static const bool registeredResourceManager =
    Engine::ComponentRegistry::Register<ResourceManager>("WorkerZone::ResourceManager");

}  // namespace Modules::Game::WorkerZone::Managers
