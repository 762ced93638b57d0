#pragma once

#include <cstdint>

namespace Engine {

// The game clock. It only moves while the world steps unpaused.
struct GameTime {
    double time = 0;            // seconds of game time since start (a float would lose 3 % of a day)
    float deltaTime = 0;        // length of the current frame
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;       // advances in steps of fixedDeltaTime
    std::int64_t frameCount = 0;
};

}  // namespace Engine
