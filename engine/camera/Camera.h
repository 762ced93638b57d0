#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class World;

// An orthographic view of the 2D world. It looks along +z from its transform's position; orthographicSize is
// half the height of the view in world units, and the width follows the screen's aspect. Screen points are
// pixels with the origin at the bottom-left corner and y up.
class Camera : public Component {
public:
    float orthographicSize = 5;
    bool isMain = false;  // the camera the game sees the world through, when there are several

    // The first active and enabled camera marked isMain, else the first active and enabled camera, in
    // hierarchy order; null when there is none. Without an argument, in World::Current().
    static Camera* main();
    static Camera* main(const World& world);

    // z of a screen point is its distance in front of the camera along the view direction.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Pixels per world unit on the current screen.
    float pixelsPerUnit() const;
    // Width and height of the view in world units.
    Vec2 viewSize() const;

    template <class V>
    void Visit(V& v) {
        v("orthographicSize", orthographicSize);
        v("isMain", isMain);
    }
};

}  // namespace Engine
