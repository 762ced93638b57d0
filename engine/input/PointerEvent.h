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
