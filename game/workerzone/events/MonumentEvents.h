#pragma once

#include <cstdint>

namespace Modules::Game::WorkerZone::Events {

// A monument gained a level.
struct UpgradeMonumentEvent {
    std::int32_t monumentId = 0;
};

// A zone's mood total was set.
struct MoodChangeEvent {
    std::int32_t zoneId = 0;
};

}  // namespace Modules::Game::WorkerZone::Events
