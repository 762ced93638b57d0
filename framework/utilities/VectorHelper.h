#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Modules::Framework::Utilities {

class VectorHelper {
public:
    // The point at `degree` on the circle around `center`; 0 degrees is +x, counter-clockwise.
    static Engine::Vec2 PointOnCircle(Engine::Vec2 center, float radius, float degree);

    // A point on the circle at a uniform angle in [0, 360].
    static Engine::Vec2 RandomPointOnCircle(Engine::Vec2 center, float radius,
                                            Engine::Random& random = Engine::Random::Shared());

    // PointOnCircle with a radius uniform in [-radius, radius] and an angle uniform in [0, 360]. Points
    // therefore crowd toward the centre; the spread that game objects rely on.
    static Engine::Vec2 RandomPointInCircle(Engine::Vec2 center, float radius,
                                            Engine::Random& random = Engine::Random::Shared());
};

}  // namespace Modules::Framework::Utilities
