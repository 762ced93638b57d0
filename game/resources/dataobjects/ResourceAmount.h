#pragma once

#include <cstdint>

namespace Modules::Game::Resources::DataObjects {

// A whole number of units of one resource, passed by value.
struct ResourceAmount {
    std::int32_t resourceId = 0;
    std::int32_t amount = 0;

    bool operator==(const ResourceAmount&) const = default;

    template <class V>
    void Visit(V& v) {
        v("resourceId", resourceId);
        v("amount", amount);
    }
};

}  // namespace Modules::Game::Resources::DataObjects
