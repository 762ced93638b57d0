#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Json.h"

namespace Engine {

class Canvas;
class GameObject;

// The rectangle of a user-interface object, laid out in screen pixels (origin bottom-left, y up).
//
// Two anchors, anchorMin and anchorMax, are points of the parent's rectangle in parent fractions ((0, 0) its
// lower-left corner, (1, 1) its upper-right). Where they meet, `size` is the rectangle's size; where they
// differ on an axis, the rectangle spans the distance between them plus `size` on that axis (so anchors
// 0,0 / 1,1 with size 0,0 fill the parent, and size -40,-40 leaves 20 pixels all round). The object's
// Transform local position is its anchored position: the offset of its pivot from the anchors' reference
// point, which is the point between the anchors chosen by the pivot. The pivot is a point of this rectangle
// in the same fractions. Authored "anchor" sets both anchors.
//
// A root overlay canvas covers the whole screen; its CanvasScaler makes everything under it larger or
// smaller. A root world-space canvas sits where the main camera sees its object, its size in canvas pixels
// scaled by the object's scale and the camera. One whose parent has no RectTransform (and is no canvas) is
// anchored in the screen. Local scales multiply down the chain and scale both the offsets and the sizes
// below them. Rotation is not applied: rectangles stay axis-aligned.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};  // pixels at scale 1; added to the anchors' span where they differ

    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);  // keeps the local z

    // The pivot in screen pixels (z is the local z).
    Vec3 position() const;
    // Moves the anchored position so that the pivot lands on `screenPoint`.
    void SetPosition(Vec2 screenPoint);
    // Screen pixels per pixel of this rectangle: the local scales here and above, the canvas scaler's
    // factor, and for a world-space canvas the camera's.
    Vec2 scale() const;
    // The rectangle on screen, in pixels.
    Rect screenRect() const;
    bool Contains(Vec2 screenPoint) const { return screenRect().Contains(screenPoint); }
    // Width and height in this rectangle's own pixels (the screen rectangle divided by scale()). For a root
    // overlay canvas that is the screen divided by the scaler's factor.
    Vec2 rectSize() const;
    // The same, given the parent's own size: cheap, for layout code that has worked that out already.
    Vec2 SizeIn(Vec2 parentSize) const {
        return {(anchorMax.x - anchorMin.x) * parentSize.x + size.x,
                (anchorMax.y - anchorMin.y) * parentSize.y + size.y};
    }
    // Changes `size` so that the rectangle's own width (axis 0) or height (axis 1) becomes `value`,
    // whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float value);

    // The rectangle this one is anchored in, on the parent object, or null for the screen.
    RectTransform* parentRect() const;

    template <class V>
    void Visit(V& v) {
        if constexpr (std::is_same_v<V, JsonReader>) {
            // The single-anchor form of older templates; explicit anchorMin/anchorMax read after it win.
            Vec2 both{kUnset, kUnset};
            v("anchor", both);
            if (both.x != kUnset || both.y != kUnset)
                SetAnchor(both);
        }
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("size", size);
    }

private:
    static constexpr float kUnset = -1e30f;

    struct Frame {
        Rect rect;
        Vec2 pivotPoint;
        Vec2 scale{1, 1};
    };
    Frame ComputeFrame() const;
    // The rectangle this one is anchored in, with the scale its offsets and sizes are taken at.
    Frame ParentFrame() const;
    // The anchors' reference point in screen pixels, and the size in own pixels, within `parent`.
    Vec2 Reference(const Frame& parent) const;
    Vec2 OwnSize(const Frame& parent) const;
    // The frame a root canvas sets for everything below it.
    static Frame CanvasFrame(const GameObject& object, const Canvas& canvas, Vec2 pivot, Vec2 size);
};

}  // namespace Engine
