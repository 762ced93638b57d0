/*
 * Maps raw 32-bit draws to integer and float ranges, and holds the shared generator.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace Engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting: from INT_MIN to INT_MAX the difference would overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    // For a span of 10, 2^32 % 10 is 6, so the limit is 4294967290 and the top six raw values are
    // drawn again.
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float maxInclusive) {
    if (maxInclusive <= min) return min;
    const double u = static_cast<double>(NextUInt()) / 4294967295.0;  // [0, 1] inclusive
    const float v = static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * u);
    // Rounding to float must not carry the result past the maximum.
    return v > maxInclusive ? maxInclusive : v;
}

Random& Random::Shared() {
    // The clock makes runs differ until Seed is called.
    static Random shared(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
    return shared;
}

}  // namespace Engine
