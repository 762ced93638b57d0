#pragma once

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

struct ResourceDefinitions {
    std::vector<ResourceDefinition> items;

    const ResourceDefinition* FindById(std::int32_t resourceId) const {
        for (const auto& d : items) {
            if (d.resourceId == resourceId)
                return &d;
        }
        return nullptr;
    }
    std::vector<std::int32_t> GetResourceIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& d : items) ids.push_back(d.resourceId);
        return ids;
    }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    template <class V>
    void Visit(V& v) {
        v("items", items);
    }
};

}  // namespace Modules::Game::Resources::DataObjects
