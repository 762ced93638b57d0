#pragma once

#include <cstdint>
#include <vector>

#include "game/exploration/dataobjects/ExplorationBeeData.h"

namespace Modules::Game::Exploration::Events {

// A bee has been sent out.
struct ExplorationBeeSendEvent {
    std::int32_t explorationBeeId = 0;
};

// Accelerators were added or one was spent, or the trip was finished early.
struct ExplorationBeeChangeEvent {
    std::int32_t explorationBeeId = 0;
};

// The bee was collected and its record removed; `resources` are its rewards, which the manager does not
// credit itself.
struct ExplorationBeeCollectEvent {
    std::int32_t explorationBeeId = 0;
    std::vector<DataObjects::ExplorationBeeResourceData> resources;
};

}  // namespace Modules::Game::Exploration::Events
