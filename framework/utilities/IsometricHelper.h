#pragma once

#include "engine/core/Math.h"

namespace Modules::Framework::Utilities {

class IsometricHelper {
public:
    static constexpr float TILE_WIDTH_HALF = 0.5f;
    static constexpr float TILE_HEIGHT_HALF = 0.25f;

    // Screen position to isometric tile coordinates: (x + 2y, 2y - x) for the tile size above.
    static constexpr Engine::Vec2 ToIso(Engine::Vec2 screen) {
        return {(screen.x / TILE_WIDTH_HALF + screen.y / TILE_HEIGHT_HALF) / 2,
                (screen.y / TILE_HEIGHT_HALF - screen.x / TILE_WIDTH_HALF) / 2};
    }
};

}  // namespace Modules::Framework::Utilities
