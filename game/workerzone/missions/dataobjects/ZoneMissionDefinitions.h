#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/data/Assets.h"
#include "game/workerzone/missions/dataobjects/ZoneMissionDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects::Missions {

// The missions of one zone, one document each, authored in ascending id order: the game plays them in list
// order and reads the list as stored. Add, Clear and Sort serve the authoring tools.
struct ZoneMissionCatalogue {
    std::int32_t zoneId = 0;
    std::vector<Engine::AssetRef<ZoneMissionDefinition>> zoneMissionDefinitions;

    // The first loaded definition with that id, or nothing.
    const ZoneMissionDefinition* FindById(std::int32_t zoneMissionId) const {
        for (const auto& ref : zoneMissionDefinitions) {
            const ZoneMissionDefinition* d = ref.Get();
            if (d != nullptr && d->zoneMissionId == zoneMissionId)
                return d;
        }
        return nullptr;
    }
    // Refused for a definition that cannot be loaded or whose id is present.
    void Add(Engine::AssetRef<ZoneMissionDefinition> definition) {
        const ZoneMissionDefinition* d = definition.Get();
        if (d != nullptr && FindById(d->zoneMissionId) == nullptr)
            zoneMissionDefinitions.push_back(std::move(definition));
    }
    void Clear() { zoneMissionDefinitions.clear(); }
    // Ascending ids; a definition that cannot be loaded goes last.
    void Sort() {
        const auto key = [](const Engine::AssetRef<ZoneMissionDefinition>& ref) {
            const ZoneMissionDefinition* d = ref.Get();
            return d != nullptr ? static_cast<std::int64_t>(d->zoneMissionId) : INT64_MAX;
        };
        std::stable_sort(zoneMissionDefinitions.begin(), zoneMissionDefinitions.end(),
                         [&](const auto& a, const auto& b) { return key(a) < key(b); });
    }

    auto begin() const { return zoneMissionDefinitions.begin(); }
    auto end() const { return zoneMissionDefinitions.end(); }

    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("zoneMissionDefinitions", zoneMissionDefinitions);
    }
};

// Every zone's mission chain.
struct ZoneMissionDefinitions {
    std::vector<ZoneMissionCatalogue> zoneMissionCatalogues;

    const ZoneMissionCatalogue* FindByZoneId(std::int32_t zoneId) const {
        const auto it = std::find_if(zoneMissionCatalogues.begin(), zoneMissionCatalogues.end(),
                                     [&](const ZoneMissionCatalogue& c) { return c.zoneId == zoneId; });
        return it != zoneMissionCatalogues.end() ? &*it : nullptr;
    }

    auto begin() const { return zoneMissionCatalogues.begin(); }
    auto end() const { return zoneMissionCatalogues.end(); }

    template <class V>
    void Visit(V& v) {
        v("zoneMissionCatalogues", zoneMissionCatalogues);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects::Missions
