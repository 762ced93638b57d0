/*
 * Moves a camera object toward a target at the speed of the current mode, while its orthographic
 * size glides toward a wanted size. The setters below just record the mode, the target and the
 * wanted size; Update does the work, moving first, then zooming, then reading the keys. Without a
 * target, or in a mode that uses none, the position is left alone while the zoom goes on.
 */
#include "framework/camera/ISOCameraComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "framework/camera/FollowHelper.h"

namespace Modules::Framework::Camera {

void ISOCameraComponent::Start() {
    camera = gameObject().GetComponent<Engine::Camera>();
    // The camera's current size is left as it is; UpdateZoom brings it to the maximum over the
    // next frames.
    orthographicSizeTarget = orthographicSizeMax;
}

void ISOCameraComponent::Update() {
    const float dt = world().time().deltaTime;
    if (Engine::GameObject* followed = target.Get()) {
        const Engine::Vec2 goal = followed->transform().position().xy();
        if (cameraMode == CameraMode::MoveToTarget)
            FollowHelper::Approach(transform(), goal, moveToSpeed, moveToTolerance, dt);
        else if (cameraMode == CameraMode::FollowTarget)
            FollowHelper::Approach(transform(), goal, followSpeed, followTolerance, dt);
    }
    UpdateZoom(dt);

    const Engine::Input& input = world().System<Engine::Input>();
    // Read after UpdateZoom, so a key press affects the size from the next frame on.
    if (input.GetKeyDown(Engine::Key::U))
        orthographicSizeTarget = orthographicSizeMin;
    if (input.GetKeyDown(Engine::Key::J))
        orthographicSizeTarget = orthographicSizeMax;
}

void ISOCameraComponent::UpdateZoom(float dt) {
    Engine::Camera* cam = camera.Get();
    if (cam == nullptr)
        return;
    const float distance = std::abs(cam->orthographicSize - orthographicSizeTarget);
    // With zoomSpeed 2 and dt 0.1, going from 5 to 3 gives a time of 1 and a step of -0.2. At
    // distance 0 and dt 0 the time is 0, which the check below keeps out of the division.
    const float time = std::max(distance / zoomSpeed, dt);
    // Constant speed: zoomSpeed units of size a second, landing on the target in the last frame.
    if (distance > 0.001f)
        cam->orthographicSize += (orthographicSizeTarget - cam->orthographicSize) * (dt / time);
}

void ISOCameraComponent::FreeMove() {
    // The target stays set, but Update ignores it in this mode.
    cameraMode = CameraMode::FreeMove;
}

void ISOCameraComponent::FollowTarget(Engine::Transform* followed) {
    cameraMode = CameraMode::FollowTarget;
    target = followed != nullptr ? &followed->gameObject() : nullptr;
}

void ISOCameraComponent::MoveToTarget(Engine::Transform* destination, bool /*teleport*/) {
    // Arrival does not end this mode: if the destination moves beyond the tolerance, the camera
    // goes after it again.
    cameraMode = CameraMode::MoveToTarget;
    target = destination != nullptr ? &destination->gameObject() : nullptr;
}

void ISOCameraComponent::ZoomIn() {
    orthographicSizeTarget = orthographicSizeMin;
}

void ISOCameraComponent::ZoomOut() {
    orthographicSizeTarget = orthographicSizeMax;
}

APIARY_REGISTER_COMPONENT(ISOCameraComponent);

}  // namespace Modules::Framework::Camera
