/*
 * Finds the screen held by a world's input system and fits the safe area to the screen's present
 * size.
 */
#include "engine/input/Screen.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

Screen& Screen::Of(World& world) {
    return world.System<Input>().screen();
}

Rect Screen::safeArea() const {
    const Rect all = rect();
    if (!safeArea_)
        return all;
    const float x0 = std::clamp(safeArea_->x, 0.0f, all.width);
    const float y0 = std::clamp(safeArea_->y, 0.0f, all.height);
    // The lower bound x0 keeps the width from going negative. On a 1080 wide screen, x 1000 and
    // width 200 give 80.
    const float x1 = std::clamp(safeArea_->x + safeArea_->width, x0, all.width);
    const float y1 = std::clamp(safeArea_->y + safeArea_->height, y0, all.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Screen Screen::Current() {
    World* world = World::Current();
    return world != nullptr ? Of(*world) : Screen{};
}

}  // namespace Engine
