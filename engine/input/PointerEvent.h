#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

// The mouse is pointer -1; a touch is its finger id.
inline constexpr int kMousePointerId = -1;

enum class PointerButton { Left, Right, Middle };

// What a component's pointer hooks are told.
struct PointerEvent {
    int pointerId = kMousePointerId;
    Vec2 position;       // screen pixels now, origin bottom-left
    Vec2 pressPosition;  // screen pixels where the pointer went down
    Vec2 worldPosition;  // `position` through the main camera; (0, 0) when there is no camera
    Vec2 delta;          // screen pixels moved since this pointer's previous frame
    Vec2 scrollDelta;    // wheel notches of this frame (OnScroll only); y > 0 turned away from the user
    PointerButton button = PointerButton::Left;  // touches count as the left button
    Ref<GameObject> pointerPress;  // the object that took the press (null before one did or when none did)
    Ref<GameObject> hit;           // what is under the pointer now: the receiver, a child of it, or null
};

// Marks a component that takes pointer events for its object's whole branch. The dispatcher hands a pointer
// to the nearest object, from the one under it up through its parents, that carries an enabled component
// marked this way; when none does, to the object under the pointer itself. Then every active and enabled
// component on that object gets the hooks. So a button's label passes its taps on to the button.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
};

}  // namespace Engine

namespace Engine {

// Takes drags that begin on its object's branch. A pointer that goes down and then moves farther than
// PointerDispatcher::kDragThreshold pixels starts a drag: the nearest active and enabled component marked
// this way, from the object under the press up through its parents, gets OnBeginDrag and then OnDrag in
// every frame the pointer moves, and OnEndDrag when it is released or cancelled. The press ends then: its
// receiver gets OnPointerUp at once and no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

// Takes the mouse wheel over its object's branch: the nearest one, from the object under the mouse up.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};

}  // namespace Engine
