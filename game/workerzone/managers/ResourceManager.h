#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/workerzone/dataobjects/ResourceData.h"
#include "game/workerzone/events/ResourceEvents.h"

namespace Modules::Game::WorkerZone::Managers {

class WorkerZoneManager;

// The field resources lying in every worker zone (not the balances of Resources::ResourceManager). Its
// component type is registered as "WorkerZone::ResourceManager" to keep the two apart in templates.
class ResourceManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::Event<Events::CollectResourceEvent> onCollectResource;
    Engine::Event<Events::SpawnResourceEvent> onSpawnResource;

    void Awake() override;
    void OnDestroy() override;

    // The saved pickup of that zone, or nothing.
    DataObjects::ResourceData* FindResourceData(std::int32_t zoneId, std::int32_t resourceId) const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    Engine::Ref<WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Managers
