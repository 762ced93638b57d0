#include "framework/camera/FreeCameraComponent.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "framework/utilities/InputHelper.h"

namespace Modules::Framework::Camera {

using Engine::Vec2;

void FreeCameraComponent::Awake() {
    camera_ = gameObject().GetComponent<Engine::Camera>();
}

void FreeCameraComponent::Update() {
    UpdateDragging();
    UpdateZoom();
    UpdatePosition();
}

Vec2 FreeCameraComponent::position() const {
    return transform().position().xy();
}

void FreeCameraComponent::SetPosition(Vec2 p) {
    transform().SetPosition({p.x, p.y, transform().position().z});
}

void FreeCameraComponent::UpdateDragging() {
    Engine::Input& input = world().System<Engine::Input>();
    const Engine::Camera* cam = camera();
    // A second finger means a pinch, not a drag.
    if (!enableDragging || cam == nullptr || input.touchCount() >= 2)
        return;

    bool pressed = false;
    bool released = false;
    bool held = false;
    Vec2 screenPoint;
    if (input.touchCount() > 0) {
        const Engine::Touch& touch = input.GetTouch(0);
        pressed = touch.phase == Engine::TouchPhase::Began;
        released = touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled;
        held = !pressed && !released;
        screenPoint = touch.position;
    } else {
        pressed = input.GetMouseButtonDown(Engine::Input::kLeftButton);
        released = input.GetMouseButtonUp(Engine::Input::kLeftButton);
        held = input.GetMouseButton(Engine::Input::kLeftButton);
        screenPoint = input.mousePosition();
    }
    if (!pressed && !released && !held)
        return;
    // Seen through this frame's view, before this frame's move.
    const Vec2 worldPoint = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).xy();

    if (pressed) {
        if (!Utilities::InputHelper::IsPointerOverUI(world()))
            DragStart(worldPoint);
    } else if (released) {
        dragging = false;
    } else if (held) {
        DragMove(worldPoint);
    }
}

void FreeCameraComponent::DragStart(Vec2 v) {
    moving = false;
    dragStart = dragMove = v;
    dragDelta = {};
    dragging = true;
    dragStartPosition = dragTargetPosition = position();
}

void FreeCameraComponent::DragMove(Vec2 v) {
    if (!dragging)
        return;
    dragMove = v;
    dragDelta = v - dragStart;
    dragTargetPosition = dragStartPosition - dragDelta * dragSpeed;
}

void FreeCameraComponent::DragStop(Vec2 /*v*/) {
    dragging = false;
}

void FreeCameraComponent::DragReset() {
    dragging = false;
    dragStart = dragMove = position();
    dragDelta = {};
    dragTargetPosition = position();
}

void FreeCameraComponent::Zoom(float delta) {
    if (Engine::Camera* cam = camera())
        cam->orthographicSize = Engine::Clamp(cam->orthographicSize - delta, zoomMin, zoomMax);
}

void FreeCameraComponent::MoveTo(Vec2 moveTarget, std::function<void()> completion) {
    DragReset();
    if (!enableMoving)
        return;
    moveTargetPosition = moveTarget;
    moveToTargetCallback = std::move(completion);
    moving = true;
}

void FreeCameraComponent::MoveStop() {
    moving = false;
}

void FreeCameraComponent::UpdateZoom() {
    const Engine::Input& input = world().System<Engine::Input>();
    if (!enableZoom)
        return;
    if (input.touchCount() == 0 && input.mouseScrollDelta().y != 0) {
        // On a desktop the wheel stands in for the pinch: one notch away from the player spreads the fingers
        // by kWheelNotchPixels.
        Zoom(input.mouseScrollDelta().y * kWheelNotchPixels * zoomSpeed);
        return;
    }
    if (input.touchCount() < 2)
        return;
    const Engine::Touch& t0 = input.GetTouch(0);
    const Engine::Touch& t1 = input.GetTouch(1);
    const float previous = Vec2::Distance(t1.position - t1.deltaPosition, t0.position - t0.deltaPosition);
    const float current = Vec2::Distance(t1.position, t0.position);
    // Spreading the fingers apart zooms in: a smaller orthographic size.
    Zoom((current - previous) * zoomSpeed);
}

void FreeCameraComponent::UpdatePosition() {
    if (!enableMovement || !enableDragging)
        return;
    const float dt = world().time().deltaTime;
    if (dragging)
        SetPosition(Vec2::Lerp(position(), dragTargetPosition, Engine::Clamp01(dragInterpolationSpeed * dt)));
    if (moving) {
        SetPosition(Vec2::Lerp(position(), moveTargetPosition, Engine::Clamp01(moveSpeed * dt)));
        if (Vec2::Distance(position(), moveTargetPosition) < 0.01f) {
            moving = false;
            // Forgotten before it runs, so a completion that starts the next move keeps that move's own.
            if (auto completion = std::exchange(moveToTargetCallback, nullptr))
                completion();
        }
    }
    // Every frame, so a change of zoom or area pushes the view back inside.
    SetPosition(ClampPositionToArea(position()));
}

Engine::Rect FreeCameraComponent::GetCameraBounds() const {
    const Engine::Camera* cam = camera();
    if (cam == nullptr)
        return {position().x, position().y, 0, 0};
    const Engine::Screen& screen = Engine::Screen::Of(world());
    const Vec2 low = cam->ScreenToWorldPoint({0, 0, 0}).xy();
    const Vec2 high =
        cam->ScreenToWorldPoint({static_cast<float>(screen.width()), static_cast<float>(screen.height()), 0})
            .xy();
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Engine::Rect FreeCameraComponent::GetAreaBounds() const {
    return {};
}

namespace {

// Keeps the view inside the area. Where the area is narrower than the view the two bounds cross; a plain
// clamp would then jump between them every frame, so the view stays on the lower bound instead.
float ClampToArea(float value, float lower, float upper) {
    if (lower > upper)
        return lower;
    return Engine::Clamp(value, lower, upper);
}

}  // namespace

Vec2 FreeCameraComponent::ClampPositionToArea(Vec2 p) const {
    const Engine::Rect view = GetCameraBounds();
    const Engine::Rect area = GetAreaBounds();
    const float halfWidth = view.width / 2;
    const float halfHeight = view.height / 2;
    return {ClampToArea(p.x, area.x + halfWidth, area.x + area.width - halfWidth),
            ClampToArea(p.y, area.y + halfHeight, area.y + area.height - halfHeight)};
}

APIARY_REGISTER_COMPONENT(FreeCameraComponent);

}  // namespace Modules::Framework::Camera
