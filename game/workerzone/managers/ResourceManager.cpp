#include "game/workerzone/managers/ResourceManager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/ListHelper.h"
#include "framework/utilities/UnixTime.h"
#include "game/common/UnixSeconds.h"
#include "game/workerzone/components/SpawnPointComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using Components::SpawnPointComponent;
using Currency::DataObjects::CurrencyAmount;

namespace {

// A template node's placement in the world once the template is built at the scene's root, worked out
// the way Transform composes a parent with its child.
struct Placement {
    Engine::Vec3 position;
    float rotation = 0;
    Engine::Vec3 scale{1, 1, 1};

    Placement Child(const Engine::TemplateNode& node) const {
        const Engine::Vec2 scaled{node.position.x * scale.x, node.position.y * scale.y};
        const Engine::Vec2 turned = Engine::Rotate(scaled, rotation);
        return {{position.x + turned.x, position.y + turned.y, position.z + node.position.z * scale.z},
                rotation + node.rotation,
                Engine::Vec3::Scale(scale, node.scale)};
    }
};

// The spawn points of a template, each on a detached object of its own standing where the point stands
// in the shown zone, so they answer `position` as the live ones do. Nothing of their lifecycle runs.
class TemplateSpawnPoints {
public:
    TemplateSpawnPoints(Engine::World& world, const Engine::Template& prefab) : world_(world) {
        type_ = Engine::ComponentRegistry::Find(std::type_index(typeid(SpawnPointComponent)));
        if (type_ == nullptr)
            return;
        const Engine::TemplateNode& root = prefab.root();
        Collect(root, Placement{root.position, root.rotation, root.scale}, prefab.file(), root.name);
    }

    std::vector<const SpawnPointComponent*> points() const {
        std::vector<const SpawnPointComponent*> out;
        for (const auto& object : objects_) out.push_back(object->GetComponent<SpawnPointComponent>());
        return out;
    }

private:
    void Collect(const Engine::TemplateNode& node, const Placement& placement, const std::string& file,
                 const std::string& path) {
        for (const auto& c : node.components) {
            if (c.type != type_->name)
                continue;
            auto object = world_.CreateDetached(node.name);
            object->transform().SetLocalPosition(placement.position);
            object->transform().SetLocalRotation(placement.rotation);
            object->transform().SetLocalScale(placement.scale);
            auto point = std::make_unique<SpawnPointComponent>();
            // The template was checked when it loaded.
            Engine::ContentReport ignored;
            type_->read(*point, c.fields, Engine::JsonContext{&ignored, file, path, {}});
            object->AddComponent(std::move(point));
            objects_.push_back(std::move(object));
        }
        for (const auto& child : node.children)
            Collect(child, placement.Child(child), file, path + "/" + child.name);
    }

    Engine::World& world_;
    const Engine::ComponentType* type_ = nullptr;
    std::vector<std::unique_ptr<Engine::GameObject>> objects_;
};

}  // namespace

// Chooses where pickups go, one after another, for one zone. Each spawn point keeps the sum of its
// distances to the pickups lying, so filling a zone of n pickups costs n steps, not n times the pickups
// already there. The sums are added in the list order of the pickups, as a fresh mean would add them.
class ResourceManager::SpawnPlanner {
public:
    SpawnPlanner(Engine::World& world, const Engine::Template& prefab,
                 const DataObjects::ResourceDataCollection& lying)
        : points_(world, prefab), list_(points_.points()), sums_(list_.size(), 0.0f) {
        for (const DataObjects::ResourceData& resource : lying) Lay(resource.position);
    }

    bool empty() const { return list_.empty(); }

    // Among the points nearest, on average, to the pickups lying, one at random; then a place around it.
    Engine::Vec2 Next() const {
        std::vector<std::pair<float, const SpawnPointComponent*>> byDistance;
        byDistance.reserve(list_.size());
        for (std::size_t i = 0; i < list_.size(); ++i)
            byDistance.emplace_back(count_ == 0 ? 0.0f : sums_[i] / static_cast<float>(count_), list_[i]);
        std::stable_sort(byDistance.begin(), byDistance.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<const SpawnPointComponent*> candidates;
        for (const auto& [distance, point] : byDistance) {
            if (static_cast<int>(candidates.size()) == ResourceManager::kSpawnPointCandidates)
                break;
            candidates.push_back(point);
        }
        Framework::Utilities::ListHelper::Shuffle(candidates);
        return candidates.front()->GetRandomPosition();
    }

    // A pickup now lies at `at`.
    void Lay(Engine::Vec2 at) {
        for (std::size_t i = 0; i < list_.size(); ++i)
            sums_[i] += Engine::Vec2::Distance(list_[i]->position(), at);
        ++count_;
    }

private:
    TemplateSpawnPoints points_;
    std::vector<const SpawnPointComponent*> list_;
    std::vector<float> sums_;
    int count_ = 0;
};

ResourceManager::~ResourceManager() = default;

void ResourceManager::Awake() {
    workerZoneManager_ = Framework::Services::ServiceContainer::Get<WorkerZoneManager>();
}

void ResourceManager::Update() {
    if (!playGate_.IsOpen(world()))
        return;
    const double now = world().time().time;
    if (timeNext < now) {
        SpawnResources();
        timeNext = now + 1;
    }
}

DataObjects::ResourceData* ResourceManager::FindResourceData(std::int32_t zoneId,
                                                             std::int32_t resourceId) const {
    auto* zone = workerZoneManager_ ? workerZoneManager_->FindWorkZoneDataById(zoneId) : nullptr;
    return zone != nullptr ? zone->resources.FindById(resourceId) : nullptr;
}

void ResourceManager::SpawnResources() {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    const std::int32_t now = Framework::Utilities::UnixTime::now();
    for (const auto* definition : zones->GetWorkerZoneDefinitions()) {
        DataObjects::WorkerZoneData* zone = zones->FindWorkZoneDataById(definition->zoneId);
        if (zone == nullptr || now < zone->resources.timeNextSpawn)
            continue;
        const int missing = definition->GetResourceLimit() - zone->resources.Count();
        if (missing <= 0)
            continue;  // a full zone keeps its old refill time
        // The whole gap is filled at once; the interval only separates two refills.
        zone->resources.timeNextSpawn = Common::UnixTimeAfter(now, definition->resourceSpawnInterval);
        const std::unique_ptr<SpawnPlanner> planner = MakePlanner(definition->zoneId, false);
        // Ids go on from the largest, counted once: the pickups added here are the only new ones.
        std::int32_t nextId = zone->resources.GetMaxResourceId() + 1;
        for (int i = 0; i < missing; ++i) {
            // Without a planner each pickup still asks, and warns, as a single spawn does.
            const Engine::Vec2 at = planner ? planner->Next() : FindSpawnPosition(definition->zoneId);
            if (!AddResource(definition->zoneId, nextId++, at))
                break;
            if (planner)
                planner->Lay(at);
        }
    }
}

void ResourceManager::SpawnResource(std::int32_t zoneId) {
    WorkerZoneManager* zones = workerZoneManager_.Get();
    const DataObjects::WorkerZoneData* zone =
        zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    if (zone != nullptr && zones->FindWorkZoneDefinitionById(zoneId) != nullptr)
        AddResource(zoneId, zone->resources.GetMaxResourceId() + 1, FindSpawnPosition(zoneId));
}

bool ResourceManager::AddResource(std::int32_t zoneId, std::int32_t resourceId, Engine::Vec2 at) {
    WorkerZoneManager* zones = workerZoneManager_.Get();
    DataObjects::WorkerZoneData* zone = zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    const auto* definition = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId) : nullptr;
    if (zone == nullptr || definition == nullptr)
        return false;
    DataObjects::ResourceData data;
    data.resourceId = resourceId;
    data.currencyId = definition->currencyId;
    data.position = at;
    zone->resources.Add(data);
    onSpawnResource.Raise(Events::SpawnResourceEvent{zoneId, data.resourceId});
    return true;
}

std::unique_ptr<ResourceManager::SpawnPlanner> ResourceManager::MakePlanner(std::int32_t zoneId,
                                                                            bool warn) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const DataObjects::WorkerZoneData* zone =
        zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    if (zone == nullptr) {
        if (warn)
            Engine::Log::Warning("WorkerZoneData not found for zoneId: {0}", zoneId);
        return nullptr;
    }
    const DataObjects::WorkerZoneDefinition* definition = zones->FindWorkZoneDefinitionById(zoneId);
    if (definition == nullptr) {
        if (warn)
            Engine::Log::Warning("WorkerZoneDefinition not found for zoneId: {0}", zoneId);
        return nullptr;
    }
    // The zone's template, not a shown zone: pickups appear in zones that are not shown too.
    if (definition->GetWorkerZoneComponent() == nullptr) {
        if (warn)
            Engine::Log::Warning("WorkerZoneComponent not found for zoneId: {0}", zoneId);
        return nullptr;
    }
    auto planner = std::make_unique<SpawnPlanner>(world(), *definition->zonePrefab.Get(), zone->resources);
    if (planner->empty()) {
        if (warn)
            Engine::Log::Warning("Not SpawnPointComponent found in zoneId: {0}", zoneId);
        return nullptr;
    }
    return planner;
}

Engine::Vec2 ResourceManager::FindSpawnPosition(std::int32_t zoneId) const {
    const std::unique_ptr<SpawnPlanner> planner = MakePlanner(zoneId, true);
    return planner ? planner->Next() : Engine::Vec2{};
}

float ResourceManager::GetAverageDistanceToResources(const SpawnPointComponent& spawnPoint,
                                                     const DataObjects::ResourceDataCollection& resources) {
    if (resources.Count() == 0)
        return 0;
    const Engine::Vec2 from = spawnPoint.position();
    float sum = 0;
    for (const DataObjects::ResourceData& resource : resources)
        sum += Engine::Vec2::Distance(from, resource.position);
    return sum / static_cast<float>(resources.Count());
}

CurrencyAmount ResourceManager::GetResourceReward(std::int32_t zoneId, std::int32_t /*resourceId*/) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const auto* definition = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId) : nullptr;
    return definition != nullptr ? CurrencyAmount{definition->currencyId, kResourceReward} : CurrencyAmount{};
}

void ResourceManager::CollectResource(std::int32_t zoneId, std::int32_t resourceId) {
    WorkerZoneManager* zones = workerZoneManager_.Get();
    DataObjects::WorkerZoneData* zone = zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    const DataObjects::ResourceData* resource =
        zone != nullptr ? zone->resources.FindById(resourceId) : nullptr;
    if (resource == nullptr)
        return;
    zone->resources.Remove(*resource);
    const CurrencyAmount reward = GetResourceReward(zoneId, resourceId);
    onCollectResource.Raise(Events::CollectResourceEvent{zoneId, resourceId, reward});
}

// The balances' manager is "ResourceManager" already.
[[maybe_unused]] static const bool registeredResourceManager =
    Engine::ComponentRegistry::Register<ResourceManager>("WorkerZone::ResourceManager");

}  // namespace Modules::Game::WorkerZone::Managers
