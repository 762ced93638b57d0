#pragma once

#include <algorithm>
#include <optional>

#include "engine/core/Math.h"

namespace Engine {

class World;

// The drawing surface in pixels. Screen coordinates have their origin at the bottom-left corner with y up.
// The game is laid out for a portrait phone, so that is the size until the window says otherwise. Each world
// has one (held by its input system), so tests that resize it never disturb each other.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    int width() const { return width_; }
    int height() const { return height_; }
    // Never zero: cameras and layouts divide by it.
    void SetSize(int width, int height) {
        width_ = std::max(1, width);
        height_ = std::max(1, height);
    }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    Rect rect() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

    // The part of the screen that no notch, rounded corner or system bar covers, in screen pixels. The
    // whole screen until one is set; always inside the screen, also after a resize.
    Rect safeArea() const;
    void SetSafeArea(Rect area) { safeArea_ = area; }
    void ResetSafeArea() { safeArea_.reset(); }

    // The screen of a world; the window sets its size here.
    static Screen& Of(World& world);
    // The screen of World::Current(), or a default-sized one when there is no world.
    static Screen Current();

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    std::optional<Rect> safeArea_;
};

}  // namespace Engine
