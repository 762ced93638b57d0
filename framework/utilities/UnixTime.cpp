/*
 * Turns the engine's 64-bit wall clock into 32-bit seconds.
 */
#include "framework/utilities/UnixTime.h"

#include <algorithm>
#include <limits>

#include "engine/core/UnixClock.h"

namespace Modules::Framework::Utilities {

std::int32_t UnixTime::now() {
    const std::int64_t seconds = Engine::UnixClock::Now() - epochStart.time_since_epoch().count();
    // The limits are held in 64 bits so that clamping happens before the narrowing cast:
    // 2147483648 becomes 2147483647 instead of a negative number.
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(seconds, lo, hi));
}

}  // namespace Modules::Framework::Utilities
