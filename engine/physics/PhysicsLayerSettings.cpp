/*
 * Hands each layer pair in the list to the Physics2D of the component's own world on Awake; an
 * empty list changes nothing.
 */
#include "engine/physics/PhysicsLayerSettings.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

void PhysicsLayerSettings::Awake() {
    auto& physics = Physics2D::Of(world());
    for (const LayerPair& pair : ignore) physics.IgnoreLayerCollision(pair.a, pair.b);
}

APIARY_REGISTER_COMPONENT(PhysicsLayerSettings);

}  // namespace Engine
