#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "engine/data/Template.h"
#include "game/resources/dataobjects/ResourceQuantity.h"

namespace Modules::Game::Zone::DataObjects {

// One zone of the world map; worker-zone and base-zone definitions are its kinds (the document's "type").
struct ZoneDefinition {
    virtual ~ZoneDefinition() = default;

    std::int32_t zoneId = 0;
    std::string name;  // a localization key
    Engine::AssetRef<Engine::Sprite> icon;
    bool unlocked = false;
    std::vector<Resources::DataObjects::ResourceQuantity> requiredResources;
    Engine::AssetRef<Engine::Template> zonePrefab;

    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("name", name);
        v("icon", icon);
        v("unlocked", unlocked);
        v("requiredResources", requiredResources);
        v("zonePrefab", zonePrefab);
    }
};

// Every zone, worker and base zones together, by asset name.
struct ZoneDefinitions {
    std::vector<Engine::AssetRef<ZoneDefinition>> zoneDefinitions;

    const ZoneDefinition* FindById(std::int32_t zoneId) const {
        for (const auto& ref : zoneDefinitions) {
            const ZoneDefinition* d = ref.Get();
            if (d != nullptr && d->zoneId == zoneId) return d;
        }
        return nullptr;
    }
    // The definitions that could be loaded, in list order.
    std::vector<const ZoneDefinition*> All() const {
        std::vector<const ZoneDefinition*> out;
        for (const auto& ref : zoneDefinitions) {
            if (const ZoneDefinition* d = ref.Get()) out.push_back(d);
        }
        return out;
    }

    template <class V>
    void Visit(V& v) {
        v("zoneDefinitions", zoneDefinitions);
    }
};

}  // namespace Modules::Game::Zone::DataObjects
