#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// A picture by asset name. Its size is read from the image file's header, so it is known without a window.
// A sprite sheet lists its frames as rectangles in pixels; a plain picture has one frame covering it all.
struct Sprite {
    std::string name;
    std::string path;     // file under the content folder; empty for a generated placeholder
    int width = 0;        // pixels
    int height = 0;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<Rect> frames;

    // Size in world units at scale 1.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace Engine
