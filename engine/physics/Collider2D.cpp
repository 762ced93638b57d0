#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

void Collider2D::OnEnable() {
    if (physicsId_ == 0)
        world().System<Physics2D>().Register(*this);
}

void Collider2D::OnDestroy() {
    // Its contacts end now, while both sides still exist to be told.
    if (physicsId_ == 0)
        return;
    if (auto* physics = world().FindSystem<Physics2D>())
        physics->Forget(*this);
}

Collider2D::~Collider2D() {
    // Only a collider whose OnDestroy never reached this class gets here still listed.
    if (physics_ != nullptr)
        physics_->Drop(*this);
}

Vec2 Collider2D::WorldCenter() const {
    return transform().TransformPoint(offset).xy();
}

}  // namespace Engine
