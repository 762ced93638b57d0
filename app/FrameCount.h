#pragma once

#include <cmath>

// Whole frames of `dt` that cover `seconds` of game time, as World::StepSeconds counts them. The runner and
// the console count frames up front and step that many: once the float game clock is large enough, a frame
// no longer moves it, and stepping until the time is reached would never end.
inline double FramesCovering(double seconds, double dt) {
    const double frames = std::ceil(seconds / dt - 1e-3);
    return frames > 0 ? frames : 0;
}
