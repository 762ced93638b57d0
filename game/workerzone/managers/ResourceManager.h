#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/legal/PlayGate.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/workerzone/dataobjects/ResourceData.h"
#include "game/workerzone/events/ResourceEvents.h"

namespace Modules::Game::WorkerZone::Components {
class SpawnPointComponent;
}

namespace Modules::Game::WorkerZone::Managers {

class WorkerZoneManager;

// The field resources lying in every worker zone (not the balances of Resources::ResourceManager). Its
// component type is registered as "WorkerZone::ResourceManager" to keep the two apart in templates.
//
// Once a second it refills every zone that has a record, shown or not, up to the zone's limit; the refill
// times are Unix seconds, so pickups also pile up while the game is closed.
class ResourceManager : public Framework::Services::ServiceBehaviour {
public:
    // Every pickup of every zone is worth this much of its zone's currency.
    static constexpr double kResourceReward = 100;
    // New pickups are placed near one of this many spawn points closest to the pickups already lying.
    static constexpr int kSpawnPointCandidates = 4;

    Engine::Event<Events::CollectResourceEvent> onCollectResource;
    Engine::Event<Events::SpawnResourceEvent> onSpawnResource;

    void Awake() override;
    void Update() override;

    // The saved pickup of that zone, or nothing.
    DataObjects::ResourceData* FindResourceData(std::int32_t zoneId, std::int32_t resourceId) const;
    // The spawn check of every worker zone.
    void SpawnResources();
    // Adds one pickup to the zone and announces it.
    void SpawnResource(std::int32_t zoneId);
    // Where the zone's next pickup lies; the origin, with a warning, when the zone cannot say.
    Engine::Vec2 FindSpawnPosition(std::int32_t zoneId) const;
    ~ResourceManager() override;
    // The mean distance from the spawn point to the pickups; 0 without pickups.
    static float GetAverageDistanceToResources(const Components::SpawnPointComponent& spawnPoint,
                                               const DataObjects::ResourceDataCollection& resources);
    // (the zone's currency, 100); (0, 0) without the zone's definition.
    Currency::DataObjects::CurrencyAmount GetResourceReward(std::int32_t zoneId,
                                                            std::int32_t resourceId) const;
    // Removes the pickup and announces its reward; whoever shows the reward credits it.
    void CollectResource(std::int32_t zoneId, std::int32_t resourceId);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    // Nothing of the game runs before the player accepted the legal documents.
    Framework::Legal::PlayGate playGate_;
    class SpawnPlanner;
    // Adds pickup `resourceId` at `at` and announces it; false without the zone's record or definition.
    bool AddResource(std::int32_t zoneId, std::int32_t resourceId, Engine::Vec2 at);
    // Where the zone's pickups go, or null (with a warning if `warn`) when the zone cannot say.
    std::unique_ptr<SpawnPlanner> MakePlanner(std::int32_t zoneId, bool warn) const;

    Engine::Ref<WorkerZoneManager> workerZoneManager_;
    // Game-clock time of the next spawn check.
    double timeNext = 0;
};

}  // namespace Modules::Game::WorkerZone::Managers
