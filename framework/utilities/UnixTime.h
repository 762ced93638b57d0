#pragma once

#include <chrono>
#include <cstdint>

namespace Modules::Framework::Utilities {

// The clock of every saved time stamp and real-time timer: whole seconds since 1970-01-01 UTC.
class UnixTime {
public:
    static constexpr std::chrono::sys_seconds epochStart{};

    // Seconds since epochStart from the engine's (injectable) wall clock. The 32-bit range ends in
    // January 2038; a clock set outside it is held at the nearest end rather than wrapping around.
    static std::int32_t now();
};

}  // namespace Modules::Framework::Utilities
