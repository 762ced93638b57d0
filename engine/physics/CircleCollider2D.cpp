/*
 * Registers the circle collider as a component; its outline is computed in the header.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/data/ComponentRegistry.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(CircleCollider2D);

}  // namespace Engine
