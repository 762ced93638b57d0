#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// The rectangle of a user-interface object, laid out in screen pixels (origin bottom-left, y up).
//
// The object's Transform local position is its anchored position: the offset of its pivot from its anchor
// point, the anchor being a point of the parent's rectangle in parent fractions ((0, 0) its lower-left
// corner, (1, 1) its upper-right). The pivot is a point of this rectangle in the same fractions. An object on
// a root canvas covers the whole screen; one whose parent has no RectTransform is anchored in the screen.
// Local scales multiply down the chain and scale both the offsets and the sizes below them. Rotation is not
// applied: rectangles stay axis-aligned.
class RectTransform : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};  // pixels at scale 1

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);  // keeps the local z

    // The pivot in screen pixels (z is the local z).
    Vec3 position() const;
    // Moves the anchored position so that the pivot lands on `screenPoint`.
    void SetPosition(Vec2 screenPoint);
    // The combined local scale of this object and the rectangles above it.
    Vec2 scale() const;
    // The rectangle on screen, in pixels.
    Rect screenRect() const;
    bool Contains(Vec2 screenPoint) const { return screenRect().Contains(screenPoint); }

    // The rectangle this one is anchored in, on the parent object, or null for the screen.
    RectTransform* parentRect() const;

    template <class V>
    void Visit(V& v) {
        v("anchor", anchor);
        v("pivot", pivot);
        v("size", size);
    }

private:
    struct Frame {
        Rect rect;
        Vec2 pivotPoint;
        Vec2 scale{1, 1};
    };
    Frame ComputeFrame() const;
    // Where the anchor sits and how the parent scales offsets.
    Frame ParentFrame() const;
    bool coversScreen() const;
};

}  // namespace Engine
