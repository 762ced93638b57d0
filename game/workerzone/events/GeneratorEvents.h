#pragma once

#include <cstdint>

namespace Modules::Game::WorkerZone::Events {

// A generator went from level 0 to 1.
struct UnlockGeneratorEvent {
    std::int32_t generatorId = 0;
};

// A generator gained a level.
struct UpgradeGeneratorEvent {
    std::int32_t generatorId = 0;
};

}  // namespace Modules::Game::WorkerZone::Events
