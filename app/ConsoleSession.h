#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"

// What the app's console commands keep between two commands of one session: the frame time that step uses
// when it is given none, and the log lines that the log command hands out. It lives in the world, so each
// world (each test) has its own.
class ConsoleSession : public Engine::WorldSystem {
public:
    explicit ConsoleSession(Engine::World&) {}

    // Takes no part in the frame; it is only found through the world.
    Engine::FramePhase Phase() const override { return Engine::FramePhase::Input; }
    void Step(Engine::World&) override {}

    float deltaTime = 1.0f / 60.0f;
    Engine::LogCapture log{false};  // a copy of the log: standard error still gets every line
};
