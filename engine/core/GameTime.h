#pragma once

#include <cstdint>

namespace Engine {

// The game clock. It only moves while the world steps unpaused.
struct GameTime {
    float time = 0;             // seconds of game time since start
    float deltaTime = 0;        // length of the current frame
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0;        // advances in steps of fixedDeltaTime
    std::int64_t frameCount = 0;
};

}  // namespace Engine
