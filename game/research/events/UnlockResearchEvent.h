#pragma once

#include <cstdint>

namespace Modules::Game::Research::Events {

// A research was bought.
struct UnlockResearchEvent {
    std::int32_t researchId = 0;
};

}  // namespace Modules::Game::Research::Events
