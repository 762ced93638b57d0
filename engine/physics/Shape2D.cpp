/*
 * Answers point and overlap queries for circles and turned boxes, and computes the bounds of a
 * turned box. Tests that pair a point or circle with a box first move into the box's own frame,
 * where its sides are axis-aligned, while two boxes are compared by their projections on each
 * other's axes. Comparing squared lengths avoids square roots.
 */
#include "engine/physics/Shape2D.h"

#include <cmath>
#include <utility>

namespace Engine {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The box's own x and y axes in world space.
std::pair<Vec2, Vec2> Axes(const Shape2D& box) {
    return {Rotate({1, 0}, box.rotation), Rotate({0, 1}, box.rotation)};
}

bool CircleBox(const Shape2D& circle, const Shape2D& box) {
    const Vec2 local = Rotate(circle.center - box.center, -box.rotation);
    // Clamping gives the point of the box closest to the circle's centre. A centre inside the box
    // clamps to itself, so the distance is zero and the shapes overlap.
    const Vec2 nearest{Clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                       Clamp(local.y, -box.halfExtents.y, box.halfExtents.y)};
    return (local - nearest).SqrLength() <= circle.radius * circle.radius;
}

// Separating axes: two boxes are apart exactly when one of their four edge directions separates them.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    const auto [ax, ay] = Axes(a);
    const auto [bx, by] = Axes(b);
    const Vec2 d = b.center - a.center;
    for (const Vec2 axis : {ax, ay, bx, by}) {
        // Half the length of the box's projection on this axis: half extents 2 and 1 seen at 45
        // degrees give 2 * 0.707 + 1 * 0.707, about 2.12.
        const float ra =
            a.halfExtents.x * std::fabs(Dot(ax, axis)) + a.halfExtents.y * std::fabs(Dot(ay, axis));
        const float rb =
            b.halfExtents.x * std::fabs(Dot(bx, axis)) + b.halfExtents.y * std::fabs(Dot(by, axis));
        if (std::fabs(Dot(d, axis)) > ra + rb)
            return false;
    }
    return true;
}

}  // namespace

Rect Shape2D::BoxBounds() const {
    const float r = rotation * kDegToRad;
    const float c = std::fabs(std::cos(r));
    const float s = std::fabs(std::sin(r));
    // Half extents 2 and 1 turned by 90 degrees swap to about 1 and 2.
    const float ex = halfExtents.x * c + halfExtents.y * s;
    const float ey = halfExtents.x * s + halfExtents.y * c;
    return {center.x - ex, center.y - ey, 2 * ex, 2 * ey};
}

bool Shape2D::Contains(Vec2 point) const {
    if (kind == Kind::Circle)
        return (point - center).SqrLength() <= radius * radius;
    const Vec2 local = Rotate(point - center, -rotation);
    return std::fabs(local.x) <= halfExtents.x && std::fabs(local.y) <= halfExtents.y;
}

bool Shape2D::OverlapWithBox(const Shape2D& a, const Shape2D& b) {
    if (a.kind == Kind::Circle)
        return CircleBox(a, b);
    if (b.kind == Kind::Circle)
        return CircleBox(b, a);
    return BoxBox(a, b);
}

}  // namespace Engine
