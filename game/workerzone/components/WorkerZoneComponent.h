#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "game/particles/CurrencyAmountParticleSystem.h"
#include "game/workerzone/events/ResourceEvents.h"
#include "game/workerzone/events/WorkerEvents.h"
#include "game/zone/components/ZoneComponent.h"

namespace Modules::Game::WorkerZone::Managers {
class ResourceManager;
class WorkerManager;
class WorkerZoneManager;
}  // namespace Modules::Game::WorkerZone::Managers

namespace Modules::Game::UI::Components {
class TileGroupComponent;
}

namespace Modules::Game::WorkerZone::Components {

class BaseComponent;
class GeneratorComponent;
class ResourceComponent;
class SpawnPointComponent;
class StorageComponent;
class WorkerComponent;

// The root of a shown worker zone. Its buildings are placed below it in the template; its workers and
// field resources are spawned below it from the saved records when it starts, and later when the
// managers announce new ones.
class WorkerZoneComponent : public Zone::Components::ZoneComponent {
public:
    // Shows the amount of each delivery over the bee that made it; without it deliveries show nothing.
    Engine::ObjectRef<Particles::CurrencyAmountParticleSystem> particleSystem{Engine::kOptionalRef};

    void Awake() override;
    void Start() override;
    void Update() override;

    // The extent of the zone's map: its tile group's bounds, the empty rectangle without a tile group.
    Engine::Rect GetBounds() const override;
    void SetupEventListeners() override;

    // The id of the zone it was built from; -1 before the game mode has set its definition.

    // The first base's position, or the origin without a base.
    Engine::Vec2 GetBasePosition() const;

    // Below the zone, in hierarchy order.
    std::vector<GeneratorComponent*> FindGenerators() const;
    std::vector<BaseComponent*> FindBases() const;
    std::vector<StorageComponent*> FindStorages() const;
    std::vector<WorkerComponent*> FindWorkers() const;
    std::vector<ResourceComponent*> FindResources() const;
    std::vector<SpawnPointComponent*> FindSpawnPoints() const;
    BaseComponent* FindBase() const;
    // Every generator below the zone as FindGenerators sees them, without a fresh list: the bees ask on
    // every choice. Null, destroyed or inactive ones are the caller's to skip (see IsListed).
    const std::vector<Engine::Ref<GeneratorComponent>>& generators() const;
    static bool IsListed(const GeneratorComponent* generator);
    // A list for the caller to fill and use within one call, kept to spare the allocation.
    std::vector<GeneratorComponent*>& scratch() const { return scratch_; }
    // sin(input × π) for a bee's wobble at `step` steps into its cycle. Every bee of the zone steps through
    // the same few dozen inputs, so each is worked out once; an entry serves only the very input it was made
    // for, so the result is the same as working it out.
    float WobbleSine(std::size_t step, float input) const {
        if (step < wobble_.size() && wobble_[step].first == input)
            return wobble_[step].second;
        return NewWobbleSine(step, input);
    }
    GeneratorComponent* FindGeneratorById(std::int32_t generatorId) const;
    StorageComponent* FindStorageById(std::int32_t storageId) const;
    WorkerComponent* FindWorkerById(std::int32_t workerId) const;
    ResourceComponent* FindResourceById(std::int32_t resourceId) const;

    // A saved worker appears on a circle of radius 5 around the base; nothing without its record or
    // definition.
    void SpawnWorker(std::int32_t workerId);
    // A saved field resource appears at its saved position; nothing without its record.
    void SpawnResource(std::int32_t resourceId);

    template <class V>
    void Visit(V& v) {
        ZoneComponent::Visit(v);
        v("particleSystem", particleSystem);
    }

private:
    mutable std::vector<Engine::Ref<GeneratorComponent>> generators_;
    mutable bool generatorsCollected_ = false;
    mutable std::vector<GeneratorComponent*> scratch_;
    mutable std::vector<std::pair<float, float>> wobble_;  // input and sine, by step
    float NewWobbleSine(std::size_t step, float input) const;
    // The first base as last found, and the workers this zone spawned by id: every delivery and every
    // return asks, and a walk of the tree holds every bee. Each answer is checked before it is used.
    mutable Engine::Ref<BaseComponent> base_;
    std::unordered_map<std::int32_t, Engine::Ref<WorkerComponent>> spawned_;
    bool IsBelow(const Engine::GameObject& object) const;
    void OnSpawnWorker(const Events::SpawnWorkerEvent& e);
    void OnSpawnResource(const Events::SpawnResourceEvent& e);
    void OnUnloadWorker(const Events::UnloadWorkerEvent& e);

    Engine::Ref<UI::Components::TileGroupComponent> tileGroup_;
    Engine::Ref<Managers::WorkerZoneManager> workerZoneManager_;
    Engine::Ref<Managers::WorkerManager> workerManager_;
    Engine::Ref<Managers::ResourceManager> resourceManager_;
};

}  // namespace Modules::Game::WorkerZone::Components
