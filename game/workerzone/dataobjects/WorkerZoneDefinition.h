#pragma once

#include <algorithm>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "game/zone/dataobjects/ZoneDefinition.h"

namespace Modules::Game::WorkerZone::Components {
class BaseComponent;
class GeneratorComponent;
class MonumentComponent;
class StorageComponent;
class WorkerZoneComponent;
}  // namespace Modules::Game::WorkerZone::Components

namespace Modules::Game::WorkerZone::DataObjects {

// A zone where bees work: the zone list names it like any zone, and its document says
// "type": "WorkerZoneDefinition". Its buildings are not listed here: they are the generator, storage, base
// and monument components placed in the zone's template, read from the template without building it.
struct WorkerZoneDefinition : Zone::DataObjects::ZoneDefinition {
    std::int32_t currencyId = 0;  // what its storages, field resources, idle income and boosters count in
    std::int32_t workerType = 0;
    std::int32_t queenType = 0;
    std::int32_t boosterType = 0;
    std::int32_t maxWorkers = 0;
    double moodBase = 100;
    double moodWorkerExponent = 2;
    double moodLevelExponent = 2;
    float moodSpeedBonus = 0.25f;
    double moodIdleIncomeBonus = 0.25;
    std::int32_t resourceSpawnInterval = 10;  // seconds between refills of field resources
    std::int32_t resourceLimit = 5;           // the most field resources lying in the zone
    // The most field resources a zone can show at once; a larger authored limit is refused with a content
    // error and held to this.
    static constexpr std::int32_t kMaxResourceLimit = 200;
    std::int32_t GetResourceLimit() const { return std::clamp(resourceLimit, 0, kMaxResourceLimit); }
    Engine::AssetRef<Engine::Template> resourcePrefab;  // the scene object of one field resource

    // The worker-zone component on the template's root, or nothing.
    std::unique_ptr<Components::WorkerZoneComponent> GetWorkerZoneComponent() const;
    // The components of each kind on or below the template's worker-zone component, depth first in child
    // order; none when the root has no worker-zone component. Fresh copies holding the authored fields.
    std::vector<std::unique_ptr<Components::BaseComponent>> GetBaseComponents() const;
    std::vector<std::unique_ptr<Components::GeneratorComponent>> GetGeneratorComponents() const;
    std::vector<std::unique_ptr<Components::StorageComponent>> GetStorageComponents() const;
    std::vector<std::unique_ptr<Components::MonumentComponent>> GetMonumentComponents() const;
    std::vector<std::int32_t> GetBaseIds() const;
    std::vector<std::int32_t> GetGeneratorIds() const;
    std::vector<std::int32_t> GetStorageIds() const;
    std::vector<std::int32_t> GetMonumentIds() const;
    std::int32_t GetMaxGenerators() const;
    std::int32_t GetMaxStorages() const;

    template <class V>
    void Visit(V& v) {
        ZoneDefinition::Visit(v);
        v("currencyId", currencyId);
        v("workerType", workerType);
        v("queenType", queenType);
        v("boosterType", boosterType);
        v("maxWorkers", maxWorkers);
        v("moodBase", moodBase);
        v("moodWorkerExponent", moodWorkerExponent);
        v("moodLevelExponent", moodLevelExponent);
        v("moodSpeedBonus", moodSpeedBonus);
        v("moodIdleIncomeBonus", moodIdleIncomeBonus);
        v("resourceSpawnInterval", resourceSpawnInterval);
        v("resourceLimit", resourceLimit);
        v("resourcePrefab", resourcePrefab);
    }

private:
    template <class T>
    std::vector<std::unique_ptr<T>> ReadBuildings() const;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
