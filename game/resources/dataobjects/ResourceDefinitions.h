/*
 * Describes the authored resources and keeps them in a list keyed by resourceId, from which
 * ResourceManager takes starting balances and caps.
 */
#pragma once

#include "engine/data/DefinitionList.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"

namespace Modules::Game::Resources::DataObjects {

// One authored resource. A cap of zero or less means no cap.
struct ResourceDefinition {
    std::int32_t resourceId = 0;
    std::string name;
    Engine::AssetRef<Engine::Sprite> icon;
    // Used when a resource has no balance yet; an existing balance, even zero, is kept.
    std::int32_t defaultAmount = 0;
    std::int32_t maxAmount = 0;

    template <class V>
    void Visit(V& v) {
        v("resourceId", resourceId);
        v("name", name);
        v("icon", icon);
        v("defaultAmount", defaultAmount);
        v("maxAmount", maxAmount);
    }
};

struct ResourceDefinitions : Engine::DefinitionList<ResourceDefinition, &ResourceDefinition::resourceId> {
    const ResourceDefinition* FindById(std::int32_t id) const { return Find(id); }
    // Returns a fresh vector in the order of the list, so callers may change it freely.
    std::vector<std::int32_t> GetResourceIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& d : items) ids.push_back(d.resourceId);
        return ids;
    }
};

}  // namespace Modules::Game::Resources::DataObjects
