/*
 * Converts points between world units and screen pixels for an orthographic camera and picks the
 * camera a world is seen through. Both conversions share the scale from pixelsPerUnit and read the
 * screen and transform afresh on each call. They undo each other while those stay the same and
 * orthographicSize is above 0.
 */
#include "engine/camera/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(Camera);

namespace {}  // namespace

Camera* Camera::main() {
    const World* world = World::Current();
    return world != nullptr ? main(*world) : nullptr;
}

Camera* Camera::main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled() || c->destroying() || c->gameObject().doomed())
            continue;
        if (c->isMain)
            return c;
        if (first == nullptr)
            first = c;
    }
    return first;
}

float Camera::pixelsPerUnit() const {
    const float height = static_cast<float>(Screen::Of(world()).height());
    // For example, 1920 pixels at size 5 give 192; a size of 0 or less gives 0, which
    // ScreenToWorldPoint must test before dividing.
    return orthographicSize > 0 ? height / (2 * orthographicSize) : 0.0f;
}

Vec2 Camera::viewSize() const {
    const float h = 2 * orthographicSize;
    return {h * Screen::Of(world()).aspect(), h};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Screen& screen = Screen::Of(world());
    const Vec3 eye = transform().position();
    // Turning by the negated rotation brings the offset into the camera's own axes.
    const Vec2 offset = Rotate(Vec2{point.x - eye.x, point.y - eye.y}, -transform().rotation());
    const float ppu = pixelsPerUnit();
    return {screen.width() * 0.5f + offset.x * ppu, screen.height() * 0.5f + offset.y * ppu, point.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    const Screen& screen = Screen::Of(world());
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    if (ppu <= 0)
        return {eye.x, eye.y, eye.z + point.z};
    const Vec2 offset{(point.x - screen.width() * 0.5f) / ppu, (point.y - screen.height() * 0.5f) / ppu};
    const Vec2 turned = Rotate(offset, transform().rotation());
    return {eye.x + turned.x, eye.y + turned.y, eye.z + point.z};
}

}  // namespace Engine
