#pragma once

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Modules::Framework::Camera {

// A 2D view the player drags with one finger (or the mouse) and zooms with two, that scripts can send to a
// point, and that stays inside the area a subclass gives. Sits on the object that carries the orthographic
// Engine::Camera.
//
// Each frame: dragging input, UpdateZoom(), UpdatePosition(). The base area is the empty rectangle at the
// origin; the zone and world-map cameras give theirs.
class FreeCameraComponent : public Engine::Component {
public:
    static constexpr float kWheelNotchPixels = 40;
    // Scripted moves.
    bool enableMoving = true;
    float moveSpeed = 5;
    // Finger dragging.
    bool enableDragging = true;
    float dragSpeed = 3;
    // Pinch zoom; the limits are orthographic sizes.
    bool enableZoom = true;
    float zoomSpeed = 1;
    float zoomMin = 3;
    float zoomMax = 5;
    // Whether the position is updated at all, and how softly it follows a drag.
    bool enableMovement = true;
    float dragInterpolationSpeed = 1;

    void Awake() override;
    void Update() override;

    // The object's world x and y; setting them keeps its z.
    Engine::Vec2 position() const;
    void SetPosition(Engine::Vec2 position);
    Engine::Rect bounds() const { return GetCameraBounds(); }

    void DragStart(Engine::Vec2 v);
    void DragMove(Engine::Vec2 v);
    void DragStop(Engine::Vec2 v);
    void DragReset();
    // Orthographic size minus `delta`, kept within zoomMin and zoomMax.
    void Zoom(float delta);
    // Glides to `moveTarget` and then calls `completion`; a drag or another move before arrival drops it.
    void MoveTo(Engine::Vec2 moveTarget, std::function<void()> completion = nullptr);
    // Stops the glide; its completion is not called.
    void MoveStop();

    virtual void UpdateZoom();
    virtual void UpdatePosition();
    // The world rectangle the camera sees: from screen pixel (0, 0) to (screen width, screen height).
    virtual Engine::Rect GetCameraBounds() const;
    virtual Engine::Rect GetAreaBounds() const;
    // Keeps the view inside the area, axis by axis. In an axis where the area is narrower than the view the
    // two bounds cross, and the view stays on the lower one (a plain clamp would jump between them).
    virtual Engine::Vec2 ClampPositionToArea(Engine::Vec2 position) const;

    bool IsDragging() const { return dragging; }
    bool IsMoving() const { return moving; }

    template <class V>
    void Visit(V& v) {
        v("enableMoving", enableMoving);
        v("moveSpeed", moveSpeed);
        v("enableDragging", enableDragging);
        v("dragSpeed", dragSpeed);
        v("enableZoom", enableZoom);
        v("zoomSpeed", zoomSpeed);
        v("zoomMin", zoomMin);
        v("zoomMax", zoomMax);
        v("enableMovement", enableMovement);
        v("dragInterpolationSpeed", dragInterpolationSpeed);
    }

protected:
    Engine::Camera* camera() const { return camera_.Get(); }

private:
    void UpdateDragging();

    bool moving = false;
    Engine::Vec2 moveTargetPosition;
    bool dragging = false;
    Engine::Vec2 dragStart;
    Engine::Vec2 dragMove;
    Engine::Vec2 dragDelta;
    Engine::Vec2 dragStartPosition;
    Engine::Vec2 dragTargetPosition;
    std::function<void()> moveToTargetCallback;
    Engine::Ref<Engine::Camera> camera_;
};

}  // namespace Modules::Framework::Camera
