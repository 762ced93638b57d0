#pragma once

#include "engine/core/Math.h"

namespace Engine {

// The engine's screen has its origin at the bottom-left with y up; SDL's at the top-left with y down. Every
// crossing between the two goes through here.

// Top edge, in SDL's rows, of a rectangle given in engine pixels.
inline float SdlTop(const Rect& r, float screenHeight) {
    return screenHeight - (r.y + r.height);
}

// A position on SDL's screen in engine pixels. Both measure from an edge, so SDL's pixel (column, row) is the
// engine's square from (column, height - row - 1) to (column + 1, height - row): pass its centre, column +
// 0.5 and row + 0.5, for a pixel.
inline Vec2 FromSdlPoint(float x, float y, float screenHeight) {
    return {x, screenHeight - y};
}

}  // namespace Engine
