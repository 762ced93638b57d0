/*
 * Turns second counts into clock text and a completed fraction; the current time comes from the
 * caller.
 */
#include "game/basezone/utilities/ConstructionTimer.h"

#include <algorithm>
#include <cstdio>

namespace Modules::Game::BaseZone::Utilities {

std::string ConstructionTimer::FormatRemaining(std::int64_t seconds) {
    const std::int64_t s = std::max<std::int64_t>(seconds, 0);
    char text[16];
    // The % 24 drops whole days, so 86461 seconds print as 00:01:01, and no field outgrows its two
    // digits.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600 % 24),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return text;
}

float ConstructionTimer::Progress(std::int64_t timeStart, std::int64_t timeEnd, std::int64_t now) {
    const double span = static_cast<double>(timeEnd - timeStart);
    if (span <= 0)
        return 1.0f;
    return static_cast<float>(std::clamp(static_cast<double>(now - timeStart) / span, 0.0, 1.0));
}

}  // namespace Modules::Game::BaseZone::Utilities
