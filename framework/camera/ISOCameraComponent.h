#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/camera/CameraMode.h"

namespace Engine {
class Transform;
}

namespace Modules::Framework::Camera {

// A camera that follows or travels to a target at constant speed and eases its orthographic size toward a
// target size. Keys U and J zoom in and out during development.
class ISOCameraComponent : public Engine::Component {
public:
    float followSpeed = 2;
    float followTolerance = 0.01f;
    float moveToSpeed = 2;
    float moveToTolerance = 0.01f;
    float zoomSpeed = 3;
    float orthographicSizeMin = 7;
    float orthographicSizeMax = 12;

    void Start() override;
    void Update() override;

    void FreeMove();
    void FollowTarget(Engine::Transform* target);
    // `teleport` is accepted for callers that ask for it; the camera always travels.
    void MoveToTarget(Engine::Transform* target, bool teleport = false);
    void ZoomIn();
    void ZoomOut();

    CameraMode GetCameraMode() const { return cameraMode; }
    float GetOrthographicSizeTarget() const { return orthographicSizeTarget; }

    template <class V>
    void Visit(V& v) {
        v("followSpeed", followSpeed);
        v("followTolerance", followTolerance);
        v("moveToSpeed", moveToSpeed);
        v("moveToTolerance", moveToTolerance);
        v("zoomSpeed", zoomSpeed);
        v("orthographicSizeMin", orthographicSizeMin);
        v("orthographicSizeMax", orthographicSizeMax);
    }

private:
    void UpdateZoom(float dt);

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::GameObject> target;  // whose transform is followed
    Engine::Vec2 targetPosition;
    CameraMode cameraMode = CameraMode::FreeMove;
    float orthographicSizeTarget = 0;
};

}  // namespace Modules::Framework::Camera
