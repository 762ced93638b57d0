#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// The edges of a nine-slice picture, in sprite pixels: the corners they cut off keep their size when the
// picture is stretched, the edges between them stretch along their length only.
using SpriteBorder = Edges;

// A picture by asset name. Its size is read from the image file (a PNG's header, an SVG's root element), so
// it is known without a window. A sprite sheet lists its frames as rectangles in pixels; a plain picture has
// one frame covering it all.
struct Sprite {
    std::string name;
    std::string path;  // file under the content folder; empty for a generated placeholder
    int width = 0;     // nominal pixels: an SVG may be rasterized finer, but lays out at this size
    int height = 0;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<Rect> frames;
    SpriteBorder border;

    // Size in world units at scale 1.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // Drawn from vector outlines rather than stored pixels.
    bool IsVector() const { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }
};

}  // namespace Engine
