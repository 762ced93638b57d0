#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// Wall-clock seconds since 1970-01-01 UTC. The source is injectable: tests and the automation console freeze
// it, set it or move it, and a new process can start with an offset so that "time away" can be simulated.
class UnixClock {
public:
    static std::int64_t Now();

    // Freezes the clock at `seconds`; it stays there until moved or released.
    static void Set(std::int64_t seconds);
    // Moves the clock by `seconds` (frozen or running alike).
    static void Advance(std::int64_t seconds);
    // Back to the system clock, keeping any offset given.
    static void Release();
    static bool IsFrozen();
    static void SetOffset(std::int64_t seconds);
    static std::int64_t Offset();
    // Replaces the system clock entirely (null: back to the system clock).
    static void SetSource(std::function<std::int64_t()> source);
};

}  // namespace Engine
