#pragma once

#include <cstdint>

namespace Modules::Game::WorkerZone::Events {

// A base gained a level.
struct UpgradeBaseEvent {
    std::int32_t baseId = 0;
};

}  // namespace Modules::Game::WorkerZone::Events
