#pragma once

#include <chrono>
#include <thread>

#include "engine/core/World.h"

namespace Modules::Framework::Advertisement::Testing {

// The ad network answers on its own thread in real time: steps frames of `frame` seconds until `reached`
// holds, for at most `bound` of real time. Returns whether it was reached.
template <class F>
bool StepUntil(Engine::World& world, float frame, F&& reached,
               std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!reached()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        world.Step(frame);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace Modules::Framework::Advertisement::Testing
