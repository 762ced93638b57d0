#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// A rectangle of `size` at scale 1, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    Shape2D WorldShape() const override;
    Vec2 ShapeMeasures() const override { return size; }

    template <class V>
    void Visit(V& v) {
        v("size", size);
        v("offset", offset);
        v("isTrigger", isTrigger);
        v("layer", layer);
    }
};

}  // namespace Engine
