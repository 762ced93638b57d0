#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

class World;

// One thing to draw, in screen pixels (origin bottom-left, y up), with everything the scene decides about it
// already worked out: position through the camera or the layout, effective alpha, fill, colour runs.
struct DrawItem {
    enum class Kind { Sprite, Image, Text };

    Kind kind = Kind::Image;
    // For a world sprite, the rectangle before turning: it turns by `rotation` about `pivot`.
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};  // fractions of `rect`
    float rotation = 0;      // degrees, counter-clockwise on screen
    bool flipX = false;
    bool flipY = false;

    // The picture; null for a plain rectangle. `spriteName` is kept for a sprite whose asset is missing, so
    // a placeholder can still tell sprites apart.
    const Sprite* sprite = nullptr;
    std::string spriteName;
    Color color = Color::White();  // alpha already multiplied by every canvas group above
    float fillAmount = 1;          // share of the width shown, from the left
    // Images: how the picture covers the rectangle, and for a sliced one its border in screen pixels (the
    // sprite's border scaled with the canvas).
    Image::Type imageType = Image::Type::Simple;
    bool preserveAspect = false;
    SpriteBorder border;

    // Texts: the coloured stretches (alpha included), the font asset name and the size in pixels.
    std::vector<Text::Run> runs;
    std::string font;
    float fontSize = 0;
    // Sizes here are in screen pixels, the canvas's scale applied; colours carry the groups' alpha.
    Text::Alignment alignment = Text::Alignment::MiddleCenter;
    bool wrap = false;
    bool bestFit = true;
    float minFontSize = 10;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset;

    // Only the part inside this rectangle (screen pixels) is drawn: the RectMask2D areas above a graphic.
    std::optional<Rect> clip;
};

// Everything one frame shows, back to front: world sprites through the main camera (by sortingOrder, then
// farther z first, then hierarchy order), then each enabled world-space root canvas through the same camera,
// then each enabled overlay root canvas (each kind by sortingOrder, then hierarchy order), a canvas with its
// images and texts in hierarchy order. Fully transparent and empty things, and graphics wholly outside their
// clip, are left out. The layout pass runs first.
struct DrawList {
    std::vector<DrawItem> items;

    static DrawList Collect(World& world);
};

}  // namespace Engine
