#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

// A circle; its radius grows with the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    CircleCollider2D() { circle_ = true; }

    Shape2D WorldShape() const override { return Outline(transform()); }
    Vec2 ShapeMeasures() const override { return {radius, 0}; }
    // The world outline as placed by `placed`, this object's transform (the physics phase, which holds it
    // already, calls this without a virtual call).
    Shape2D Outline(const Transform& placed) const {
        const Vec3 s = placed.lossyScale();
        // Centred on the object (every bee): its position, which placing a zero offset gives anyway.
        const Vec2 center =
            offset.x == 0 && offset.y == 0 ? placed.position().xy() : placed.TransformPoint(offset).xy();
        return Shape2D::Circle(center, std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y)));
    }

    template <class V>
    void Visit(V& v) {
        v("radius", radius);
        v("offset", offset);
        v("isTrigger", isTrigger);
        v("layer", layer);
    }
};

}  // namespace Engine
