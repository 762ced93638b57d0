#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

namespace Engine {

class Physics2D;

// A 2D outline on an object, placed by its transform. Pairs in which at least one collider is a trigger
// report when they start and stop touching (OnTriggerEnter2D / OnTriggerExit2D, to every component of both
// objects); any collider can be hit by pointer presses and Physics2D::OverlapPoint.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;  // centre relative to the object, in its local space
    // 0 to 31; Physics2D::IgnoreLayerCollision keeps two layers from reporting contacts (bees among bees).
    int layer = 0;

    // The outline in world space, as it is now.
    virtual Shape2D WorldShape() const = 0;
    // The outline's own measures (a radius, a size) beside `offset`: with them and the transform unchanged,
    // the world outline is too, and the physics phase keeps the one it has.
    virtual Vec2 ShapeMeasures() const = 0;
    bool OverlapPoint(Vec2 worldPoint) const { return WorldShape().Contains(worldPoint); }
    Rect bounds() const { return WorldShape().Bounds(); }
    // Both outlines overlap now (trigger or not).
    bool Overlaps(const Collider2D& other) const {
        return Shape2D::Overlap(WorldShape(), other.WorldShape());
    }

    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDestroy() override;
    ~Collider2D() override;

protected:
    Vec2 WorldCenter() const;
    // A CircleCollider2D: the physics phase works out its outline without virtual calls.
    bool circle_ = false;

private:
    friend class Physics2D;
    std::uint64_t physicsId_ = 0;   // 0 until the physics system knows it
    Physics2D* physics_ = nullptr;  // the system that lists it, while it does
    int physicsLayer_ = 0;          // the list that holds its entry
    std::size_t physicsSlot_ = 0;   // its slot in the system: stays while its entry moves
};

}  // namespace Engine
