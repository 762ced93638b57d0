#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::Resources::DataObjects {

// The saved balance of one resource; elsewhere a cost entry (the price of unlocking a zone).
struct ResourceQuantity {
    std::int32_t resourceId = 0;
    std::int32_t amount = 0;

    bool operator==(const ResourceQuantity&) const = default;

    template <class V>
    void Visit(V& v) {
        v("resourceId", resourceId);
        v("amount", amount);
    }
};

// The saved balances ("resources"): at most one per resource id. Looked up by id only, never iterated.
class ResourceQuantityCollection
    : public GameState::DataObjects::RecordCollection<ResourceQuantity, &ResourceQuantity::resourceId> {
public:
    bool operator==(const ResourceQuantityCollection&) const = default;
};

}  // namespace Modules::Game::Resources::DataObjects
