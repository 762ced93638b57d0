/*
 * Places points on or within a circle. Both random versions draw their values from the caller's
 * generator and leave the geometry to PointOnCircle.
 */
#include "framework/utilities/VectorHelper.h"

#include <cmath>

namespace Modules::Framework::Utilities {

Engine::Vec2 VectorHelper::PointOnCircle(Engine::Vec2 center, float radius, float degree) {
    // std::cos and std::sin take radians, so 90 degrees becomes about 1.5708 here.
    const float d = degree * 0.017453292f;
    return {center.x + std::cos(d) * radius, center.y + std::sin(d) * radius};
}

Engine::Vec2 VectorHelper::RandomPointOnCircle(Engine::Vec2 center, float radius, Engine::Random& random) {
    return PointOnCircle(center, radius, random.Range(0.0f, 360.0f));
}

Engine::Vec2 VectorHelper::RandomPointInCircle(Engine::Vec2 center, float radius, Engine::Random& random) {
    // Radius first, then angle: the draw order is part of a seeded run.
    const float r = random.Range(-radius, radius);
    // A negative r lands on the opposite side of the centre: -2 at 0 degrees is the same point as
    // 2 at 180.
    const float degree = random.Range(0.0f, 360.0f);
    return PointOnCircle(center, r, degree);
}

}  // namespace Modules::Framework::Utilities
