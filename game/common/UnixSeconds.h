#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Modules::Game::Common {

// Seconds on the 32-bit Unix clock of the saved records, worked out in 64 bits: a result past either end of
// the range stays at that end instead of wrapping around (a timer ending after 2038 does not end in 1901).
inline std::int32_t ClampToClock(std::int64_t seconds) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A time stamp `seconds` after (or, negative, before) `time`.
inline std::int32_t UnixTimeAfter(std::int64_t time, std::int64_t seconds) {
    return ClampToClock(time + seconds);
}

}  // namespace Modules::Game::Common
