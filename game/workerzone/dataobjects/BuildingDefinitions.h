#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/Assets.h"
#include "game/workerzone/dataobjects/BuildingDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects {

// Every building definition of the game, the four kinds mixed, by asset name. A building type names one
// definition of one kind, so a generator and a storage never share a type.
struct BuildingDefinitions {
    std::vector<Engine::AssetRef<BuildingDefinition>> buildingDefinitions;

    // The first definition, in list order, of that building type.
    const BuildingDefinition* FindByType(std::int32_t buildingType) const {
        for (const auto& ref : buildingDefinitions) {
            const BuildingDefinition* d = ref.Get();
            if (d != nullptr && d->buildingType == buildingType)
                return d;
        }
        return nullptr;
    }
    // The same, only when that definition is of kind T.
    template <class T>
    const T* FindByType(std::int32_t buildingType) const {
        return dynamic_cast<const T*>(FindByType(buildingType));
    }

    void Clear() { buildingDefinitions.clear(); }
    // Refused for a definition that cannot be loaded or whose type is taken.
    void Add(Engine::AssetRef<BuildingDefinition> definition) {
        const BuildingDefinition* d = definition.Get();
        if (d != nullptr && FindByType(d->buildingType) == nullptr)
            buildingDefinitions.push_back(std::move(definition));
    }

    template <class V>
    void Visit(V& v) {
        v("buildingDefinitions", buildingDefinitions);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
