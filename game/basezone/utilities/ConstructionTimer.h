#pragma once

#include <cstdint>
#include <string>

namespace Modules::Game::BaseZone::Utilities {

// How the base zone shows a timer that runs on Unix seconds (constructions, exploration trips).
class ConstructionTimer {
public:
    // The time left as "HH:MM:SS": hours within the day, minutes, seconds, two digits each. Nothing left
    // (or less) shows "00:00:00".
    static std::string FormatRemaining(std::int64_t seconds);
    // How far the span from `timeStart` to `timeEnd` has run at `now`, from 0 to 1; 1 for an empty span.
    static float Progress(std::int64_t timeStart, std::int64_t timeEnd, std::int64_t now);
};

}  // namespace Modules::Game::BaseZone::Utilities
