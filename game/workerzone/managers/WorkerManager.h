#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/workerzone/dataobjects/WorkerData.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"
#include "game/workerzone/events/WorkerEvents.h"

namespace Modules::Game::WorkerZone::Managers {

class WorkerZoneManager;

// The worker bees of every zone: their definitions, their saved records and the events a shown zone
// follows to make them appear and to show their deliveries.
class WorkerManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::WorkerDefinitions> workerDefinitions;

    Engine::Event<Events::BuildWorkerEvent> onBuildWorker;
    Engine::Event<Events::SpawnWorkerEvent> onSpawnWorker;
    Engine::Event<Events::UnloadWorkerEvent> onUnloadWorker;

    void Awake() override;
    void OnDestroy() override;

    const DataObjects::WorkerDefinition* FindWorkerDefinition(std::int32_t workerType) const;
    // The saved worker of that zone, or nothing.
    DataObjects::WorkerData* GetWorkerData(std::int32_t zoneId, std::int32_t workerId) const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("workerDefinitions", workerDefinitions);
    }

private:
    Engine::Ref<WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Managers
