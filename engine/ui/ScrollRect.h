#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ObjectRef.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A scroll view: dragging inside it (a finger, or the mouse with its button held) moves `content` with the
// pointer, and the mouse wheel over it moves it by `wheelSpeed` canvas pixels a notch; the content never
// leaves the viewport uncovered where it is large enough to cover it, and otherwise sits at the viewport's
// top (vertical) or left (horizontal). Only the axes switched on move. A drag that moves the content does not
// click the button it started on. The viewport (this object's rectangle when none is named) should carry a
// RectMask2D, and an Image (it may be transparent) so that drags between the rows land on the view too.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    ObjectRef<RectTransform> content;
    ObjectRef<RectTransform> viewport{kOptionalRef};
    bool horizontal = true;
    bool vertical = true;
    float wheelSpeed = 100;

    void OnEnable() override;
    void OnDisable() override;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

    bool dragging() const { return dragging_; }
    // Moves the content by a distance in screen pixels, then holds it inside its extent.
    void MoveContent(Vec2 screenDelta);
    // Holds the content inside its extent (the layout pass does this every frame, after layout).
    void Clamp();

    template <class V>
    void Visit(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("wheelSpeed", wheelSpeed);
    }

private:
    RectTransform* ViewportRect() const;

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
};

}  // namespace Engine
