/*
 * Looks its target up by name once at start, then lets FollowHelper carry the object toward it
 * frame by frame until FollowTarget replaces it.
 */
#include "framework/camera/FollowTargetComponent.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/camera/FollowHelper.h"

namespace Modules::Framework::Camera {

void FollowTargetComponent::Start() {
    backupPosition = transform().position();
    // Whether the scene has one is up to its author; without it there is nothing to follow.
    target = FollowHelper::FindByName(world(), kTargetName);
}

void FollowTargetComponent::Update() {
    const Engine::GameObject* followed = target.Get();
    if (followed == nullptr)
        return;
    FollowHelper::Approach(transform(), followed->transform().position().xy(), speed, tolerance,
                           world().time().deltaTime);
    const Engine::Vec3 p = transform().position();
    // Approach keeps the z it finds, so this write is what undoes a z changed elsewhere since
    // Start.
    transform().SetPosition({p.x, p.y, backupPosition.z});
}

void FollowTargetComponent::FollowTarget(Engine::Transform* followed, bool /*teleport*/) {
    // Null ends the following: Update returns early until another target is given.
    target = followed != nullptr ? &followed->gameObject() : nullptr;
}

APIARY_REGISTER_COMPONENT(FollowTargetComponent);

}  // namespace Modules::Framework::Camera
