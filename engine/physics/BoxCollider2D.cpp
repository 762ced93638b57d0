/*
 * Registers the box collider and works out its world outline.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(BoxCollider2D);

Shape2D BoxCollider2D::WorldShape() const {
    const Vec3 s = transform().lossyScale();
    // Half extents, kept positive under mirroring: size 2 at scale -3 gives 3.
    const Vec2 half{std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
    return Shape2D::Box(WorldCenter(), half, transform().rotation());
}

}  // namespace Engine
