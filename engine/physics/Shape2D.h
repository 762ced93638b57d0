#pragma once

#include "engine/core/Math.h"

namespace Engine {

// A collider's outline in world space: a circle, or a box turned about its centre.
struct Shape2D {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0;    // circles
    Vec2 halfExtents;    // boxes
    float rotation = 0;  // boxes, degrees

    static Shape2D Circle(Vec2 center, float radius) { return {Kind::Circle, center, radius, {}, 0}; }
    static Shape2D Box(Vec2 center, Vec2 halfExtents, float rotation) {
        return {Kind::Box, center, 0, halfExtents, rotation};
    }

    // The axis-aligned rectangle around the shape.
    Rect Bounds() const {
        if (kind == Kind::Circle)
            return {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
        return BoxBounds();
    }
    // Points on the outline count as inside, as do shapes that only touch.
    bool Contains(Vec2 point) const;
    static bool Overlap(const Shape2D& a, const Shape2D& b) {
        // Two circles (a bee at a generator) are the common case, worked out without a call.
        if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
            const float r = a.radius + b.radius;
            return (a.center - b.center).SqrLength() <= r * r;
        }
        return OverlapWithBox(a, b);
    }

private:
    Rect BoxBounds() const;
    // At least one of the two is a box.
    static bool OverlapWithBox(const Shape2D& a, const Shape2D& b);
};

}  // namespace Engine
