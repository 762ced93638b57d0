#pragma once

// SIGINT and SIGTERM end a run the way every run ends, through QuitGame, so the save is written: the handler
// only sets a flag, and every frame loop (headless, demo, window, the console and its step command) looks at
// it between frames.
class InterruptGuard {
public:
    // Installs the handlers and clears the flag; the previous handlers come back when the guard goes.
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
};

// Whether SIGINT or SIGTERM came since the guard was installed.
bool Interrupted();
