#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(CircleCollider2D);

Shape2D CircleCollider2D::WorldShape() const {
    const Vec3 s = transform().lossyScale();
    return Shape2D::Circle(WorldCenter(), std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace Engine
