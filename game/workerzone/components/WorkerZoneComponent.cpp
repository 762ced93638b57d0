/*
 * Runs one worker zone while it is shown. Awake resolves the managers and subscribes to them,
 * Start rebuilds workers and field resources from the zone's saved records, and later
 * announcements go through the same two spawn methods. Deliveries only float an amount over the
 * bee concerned. Lookups walk the objects below the zone; the ones bees and deliveries ask for
 * often go through kept references that are checked again before use. The zone id must be set
 * before Start, because records, definitions and announcements are all matched by it.
 */
#include "game/workerzone/components/WorkerZoneComponent.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "framework/services/ServiceContainer.h"
#include "game/ui/components/TileComponent.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/ResourceComponent.h"
#include "game/workerzone/components/SpawnPointComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerComponent.h"
#include "game/workerzone/components/WorkerZoneCameraComponent.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Components {

using Framework::Services::ServiceContainer;

namespace {

// Workers appear this far from the base.
constexpr float kSpawnRadius = 5;
// What the J key floats over the base: 100 honey, the currency every zone has.
constexpr Currency::DataObjects::CurrencyAmount kDevelopmentAmount{1, 100};

// Returns the first component whose id field equals the value, or null. With duplicate ids the
// earliest in the list wins, which for the callers here is hierarchy order.
template <class T, class Id>
T* FindById(const std::vector<T*>& components, Id T::*id, std::int32_t value) {
    for (T* c : components) {
        if (c->*id == value)
            return c;
    }
    return nullptr;
}

}  // namespace

// SetupEventListeners reads the manager references, so they have to be filled before it runs; an
// empty one is skipped there and its announcements would never reach the zone.
void WorkerZoneComponent::Awake() {
    tileGroup_ = gameObject().GetComponent<UI::Components::TileGroupComponent>();
    workerZoneManager_ = ServiceContainer::Get<Managers::WorkerZoneManager>();
    workerManager_ = ServiceContainer::Get<Managers::WorkerManager>();
    resourceManager_ = ServiceContainer::Get<Managers::ResourceManager>();
    SetupEventListeners();
}

void WorkerZoneComponent::Start() {
    Managers::WorkerZoneManager* zones = workerZoneManager_.Get();
    DataObjects::WorkerZoneData* data = zones != nullptr ? zones->FindWorkZoneDataById(zoneId()) : nullptr;
    if (data == nullptr)
        return;
    // Every saved worker starts afresh around the base with its saved load; the flight state is not kept.
    for (const auto& worker : data->workers.items) SpawnWorker(worker.workerId);
    // Resources go through the same method as later announcements, so the checks for a missing
    // record or template hold for both.
    for (const auto& resource : data->resources.items) SpawnResource(resource.resourceId);
}

void WorkerZoneComponent::Update() {
    // Development keys; a phone has no keyboard.
    const Engine::Input* input = world().FindSystem<Engine::Input>();
    if (input == nullptr)
        return;
    if (input->GetKeyDown(Engine::Key::B)) {
        if (auto* camera = world().FindObjectOfType<WorkerZoneCameraComponent>())
            camera->MoveTo(GetBasePosition());
    }
    if (input->GetKeyDown(Engine::Key::J)) {
        if (auto* particles = particleSystem.Get())
            particles->Spawn(GetBasePosition(), kDevelopmentAmount);
    }
}

Engine::Rect WorkerZoneComponent::GetBounds() const {
    const UI::Components::TileGroupComponent* tiles = tileGroup_.Get();
    return tiles != nullptr ? tiles->bounds() : Engine::Rect{};
}

// Each lambda captures this, so a listener left behind would call into a destroyed zone. The
// second argument names the zone as the listener's owner, which is what takes it off the list when
// the zone is destroyed.
void WorkerZoneComponent::SetupEventListeners() {
    if (Managers::WorkerManager* workers = workerManager_.Get()) {
        workers->onSpawnWorker.Add([this](const Events::SpawnWorkerEvent& e) { OnSpawnWorker(e); }, this);
        workers->onUnloadWorker.Add([this](const Events::UnloadWorkerEvent& e) { OnUnloadWorker(e); }, this);
    }
    if (Managers::ResourceManager* resources = resourceManager_.Get())
        resources->onSpawnResource.Add([this](const Events::SpawnResourceEvent& e) { OnSpawnResource(e); },
                                       this);
}

Engine::Vec2 WorkerZoneComponent::GetBasePosition() const {
    const BaseComponent* base = FindBase();
    return base != nullptr ? base->position() : Engine::Vec2{};
}

const std::vector<Engine::Ref<GeneratorComponent>>& WorkerZoneComponent::generators() const {
    // A zone's generators come with its template and stay; bees ask for them on every choice, so the tree
    // (which holds every bee too) is walked once and the answer filtered as a fresh walk would be.
    if (!generatorsCollected_) {
        // Inactive generators are collected too, since the walk is not repeated: one that is
        // switched on later must already be in the list. IsListed drops it for as long as it is
        // inactive.
        for (auto* g : gameObject().GetComponentsInChildren<GeneratorComponent>(true))
            generators_.emplace_back(g);
        // A flag rather than a test for an empty list, so that a zone without generators is not
        // walked again on every call.
        generatorsCollected_ = true;
    }
    return generators_;
}

float WorkerZoneComponent::NewWobbleSine(std::size_t step, float input) const {
    // A cycle has WiggleMax / WiggleSpeed steps (40 as shipped); a longer one is worked out as it goes.
    constexpr std::size_t kKeptSteps = 256;
    // An input of 0.5 gives sin(π/2), about 1; inputs 0 and 1 both give about 0.
    const float value = std::sin(input * std::numbers::pi_v<float>);
    // The table grows only by its next step, so an index always equals its step. With three
    // entries, step 3 is appended, while step 5 is worked out and not kept. An entry already made
    // for another input stays as it is, and the new input is worked out on each call.
    if (step == wobble_.size() && step < kKeptSteps)
        wobble_.emplace_back(input, value);
    return value;
}

bool WorkerZoneComponent::IsListed(const GeneratorComponent* g) {
    return g != nullptr && !g->destroying() && g->gameObject().activeInHierarchy();
}

// Keeps the order of the collected list, so the result is in hierarchy order. The pointers are
// plain ones, meant for use at once and not for keeping.
std::vector<GeneratorComponent*> WorkerZoneComponent::FindGenerators() const {
    std::vector<GeneratorComponent*> active;
    for (const auto& ref : generators()) {
        GeneratorComponent* g = ref.Get();
        if (IsListed(g))
            active.push_back(g);
    }
    return active;
}
std::vector<BaseComponent*> WorkerZoneComponent::FindBases() const {
    return gameObject().GetComponentsInChildren<BaseComponent>();
}
std::vector<StorageComponent*> WorkerZoneComponent::FindStorages() const {
    return gameObject().GetComponentsInChildren<StorageComponent>();
}
std::vector<WorkerComponent*> WorkerZoneComponent::FindWorkers() const {
    return gameObject().GetComponentsInChildren<WorkerComponent>();
}
// Walked afresh on each call, as for the other kinds except generators, so resources spawned or
// removed since the last call are accounted for.
std::vector<ResourceComponent*> WorkerZoneComponent::FindResources() const {
    return gameObject().GetComponentsInChildren<ResourceComponent>();
}
std::vector<SpawnPointComponent*> WorkerZoneComponent::FindSpawnPoints() const {
    return gameObject().GetComponentsInChildren<SpawnPointComponent>();
}

BaseComponent* WorkerZoneComponent::FindBase() const {
    // A zone's bases come with its template and stay, like its generators; the one found stands while it
    // is still below the zone and active.
    BaseComponent* base = base_.Get();
    // The kept base is used only if it passes all of these tests; a base moved out from under the
    // zone fails the last one even though it is alive and active.
    if (base == nullptr || base->destroying() || !base->gameObject().activeInHierarchy() ||
        !IsBelow(base->gameObject())) {
        base = gameObject().GetComponentInChildren<BaseComponent>();
        // A null result is stored as well, so while the zone has no base every call walks the tree
        // again and picks up one that appears.
        base_ = base;
    }
    return base;
}

// Climbs from the object's parent to the root, so the cost is the depth of the object and not the
// size of the zone. The zone does not count as below itself.
bool WorkerZoneComponent::IsBelow(const Engine::GameObject& object) const {
    for (const Engine::GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        if (o == &gameObject())
            return true;
    }
    return false;
}
GeneratorComponent* WorkerZoneComponent::FindGeneratorById(std::int32_t generatorId) const {
    return FindById(FindGenerators(), &GeneratorComponent::generatorId, generatorId);
}
StorageComponent* WorkerZoneComponent::FindStorageById(std::int32_t storageId) const {
    return FindById(FindStorages(), &StorageComponent::storageId, storageId);
}
// Tries the worker this zone spawned under the id first. The id is compared again because it is a
// public field that may have changed since. If any test fails, the tree is walked, which also
// finds workers that were not made by SpawnWorker.
WorkerComponent* WorkerZoneComponent::FindWorkerById(std::int32_t workerId) const {
    if (const auto it = spawned_.find(workerId); it != spawned_.end()) {
        WorkerComponent* worker = it->second.Get();
        if (worker != nullptr && worker->workerId == workerId && !worker->destroying() &&
            worker->gameObject().activeInHierarchy() && IsBelow(worker->gameObject()))
            return worker;
    }
    return FindById(FindWorkers(), &WorkerComponent::workerId, workerId);
}
ResourceComponent* WorkerZoneComponent::FindResourceById(std::int32_t resourceId) const {
    return FindById(FindResources(), &ResourceComponent::resourceId, resourceId);
}

void WorkerZoneComponent::SpawnWorker(std::int32_t workerId) {
    // The angle is drawn in degrees and turned into radians: 90 becomes π/2, an offset of about
    // (0, 5), so with the base at (3, 4) the worker appears near (3, 9).
    const float angle = Engine::Random::Shared().Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
    const Engine::Vec2 point =
        GetBasePosition() + Engine::Vec2{std::cos(angle), std::sin(angle)} * kSpawnRadius;

    Managers::WorkerManager* workers = workerManager_.Get();
    const DataObjects::WorkerData* data =
        workers != nullptr ? workers->GetWorkerData(zoneId(), workerId) : nullptr;
    if (data == nullptr)
        return;
    // The manager cannot be null here, since without it there would be no record and the method
    // would have returned.
    const DataObjects::WorkerDefinition* definition = workers->FindWorkerDefinition(data->workerType);
    const Engine::Template* prefab = definition != nullptr ? definition->workerPrefab.Get() : nullptr;
    if (prefab == nullptr)
        return;
    Engine::GameObject* object = Engine::Instantiate(world(), *prefab);
    if (object == nullptr)
        return;
    object->transform().SetParent(&transform(), true);
    // Set outright, with z at 0, so the position stored in the template has no effect.
    object->transform().SetPosition({point.x, point.y, 0});
    // The worker reads its record and definition itself when it starts.
    if (auto* worker = object->GetComponent<WorkerComponent>()) {
        // Both ids have to be in place before the worker starts, because it looks up its record by
        // them.
        worker->workerId = workerId;
        worker->zoneId = zoneId();
        // Spawning the same id again makes the entry point to the newer worker.
        spawned_[workerId] = worker;
    }
}

// Unlike workers, whose template depends on their type, all resources of a zone share the one
// template in the zone's definition. Everything is checked before the object is made, so a failed
// lookup leaves nothing behind in the zone.
void WorkerZoneComponent::SpawnResource(std::int32_t resourceId) {
    const Managers::WorkerZoneManager* zones = workerZoneManager_.Get();
    const auto* definition = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId()) : nullptr;
    Managers::ResourceManager* resources = resourceManager_.Get();
    if (definition == nullptr || resources == nullptr)
        return;
    const DataObjects::ResourceData* data = resources->FindResourceData(zoneId(), resourceId);
    const Engine::Template* prefab = definition->resourcePrefab.Get();
    if (data == nullptr || prefab == nullptr)
        return;
    Engine::GameObject* object = Engine::Instantiate(world(), *prefab, &gameObject());
    if (object == nullptr)
        return;
    object->transform().SetPosition({data->position.x, data->position.y, 0});
    if (auto* resource = object->GetComponent<ResourceComponent>()) {
        resource->zoneId = zoneId();
        resource->resourceId = resourceId;
    }
}

// The manager announces workers of every zone through one event, so those for other zones are
// dropped here.
void WorkerZoneComponent::OnSpawnWorker(const Events::SpawnWorkerEvent& e) {
    if (e.zoneId == zoneId())
        SpawnWorker(e.workerId);
}

void WorkerZoneComponent::OnSpawnResource(const Events::SpawnResourceEvent& e) {
    if (e.zoneId == zoneId())
        SpawnResource(e.resourceId);
}

void WorkerZoneComponent::OnUnloadWorker(const Events::UnloadWorkerEvent& e) {
    // Display only: the worker manager has credited the delivery already.
    Particles::CurrencyAmountParticleSystem* particles = particleSystem.Get();
    // The tree is searched only if there is a pool to show the amount. A worker not found below
    // this zone is another zone's or already gone, and nothing is shown for it.
    const WorkerComponent* worker = particles != nullptr ? FindWorkerById(e.workerId) : nullptr;
    if (worker != nullptr)
        particles->Spawn(worker->position(), e.currencyAmount);
}

// Registration is what lets a template name this component by its type.
APIARY_REGISTER_COMPONENT(WorkerZoneComponent);

}  // namespace Modules::Game::WorkerZone::Components
