#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// A circle; its radius grows with the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Shape2D WorldShape() const override;
    Vec2 ShapeMeasures() const override { return {radius, 0}; }

    template <class V>
    void Visit(V& v) {
        v("radius", radius);
        v("offset", offset);
        v("isTrigger", isTrigger);
        v("layer", layer);
    }
};

}  // namespace Engine
