#pragma once

#include <cstdint>

namespace Modules::Game::Resources::Events {

// `amount` as passed in, `totalAmount` the balance after the change.
struct ResourceChangeEvent {
    std::int32_t resourceId;
    std::int32_t amount;
    std::int32_t totalAmount;
};

struct ResourceCreditEvent {
    std::int32_t resourceId;
    std::int32_t amount;
    std::int32_t totalAmount;
};

struct ResourceDebitEvent {
    std::int32_t resourceId;
    std::int32_t amount;
    std::int32_t totalAmount;
};

}  // namespace Modules::Game::Resources::Events
