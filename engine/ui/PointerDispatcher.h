#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvent.h"

namespace Engine {

class Canvas;

class GameObject;

// Turns the frame's mouse and touches into pointer hooks (`world.System<PointerDispatcher>()`; it runs in the
// input phase right after Input, which it creates first).
//
// A pointer is the mouse (pointer -1, left button; only once the mouse has been seen) or one touch (its
// finger id). What is under it is the topmost user-interface raycast target — an active and enabled Image or
// Text with raycastTarget, with a RectTransform holding the point, inside every RectMask2D above it, under
// an active root Canvas, in no canvas group that lets taps through — topmost meaning an overlay canvas before
// a world-space one (seen through the main camera), then the canvas with the higher sortingOrder (equal
// orders: the later one in hierarchy order) and, inside it, the later graphic in hierarchy order. Only when
// no user interface is there does the pointer reach the world: the topmost collider under it seen through
// Camera::main(). The receiver is then found from that object as PointerHandler describes. The layout pass
// runs first, so rectangles are where they will be drawn.
//
// Each frame, per pointer: OnPointerExit to the receiver it was over when that changes; on press,
// OnPointerDown to the receiver under it; on release, OnPointerUp to the receiver that took the press and,
// when the pointer is still over that same receiver, OnPointerClick (a cancelled touch gets no click); a
// touch that ends then also leaves its receiver (OnPointerExit). A pressed pointer that moves far enough
// drags instead (see DragHandler), and the mouse wheel goes to the ScrollHandler under the mouse. Only active
// and enabled components are called.
class PointerDispatcher : public WorldSystem {
public:
    // How far, in screen pixels, a pressed pointer moves before it drags.
    static constexpr float kDragThreshold = 10;

    explicit PointerDispatcher(World& world);

    FramePhase Phase() const override { return FramePhase::Input; }
    void Step(World& world) override;

    // Whether the pointer was over a user-interface raycast target in this frame's input phase. The mouse
    // counts only once seen; a touch that ended in this frame still answers for it.
    bool IsPointerOverUI(int pointerId = kMousePointerId) const;

    // The object whose graphic is topmost under a screen point, or null.
    GameObject* RaycastUI(Vec2 screenPoint) const;
    // The object whose collider is topmost under a screen point through the main camera, or null.
    GameObject* RaycastWorld(Vec2 screenPoint) const;
    // The receiver for a screen point: what a press there would go to.
    GameObject* ReceiverAt(Vec2 screenPoint) const;

private:
    struct Hit {
        Ref<GameObject> object;    // the graphic's or collider's object
        Ref<GameObject> receiver;  // who gets the hooks
        bool overUI = false;
    };
    struct PointerState {
        int id = kMousePointerId;
        bool pressed = false;
        Vec2 pressPosition;
        Ref<GameObject> press;
        Ref<GameObject> pressHit;  // what the press landed on, where a drag looks for its handler
        Ref<GameObject> over;
        Ref<Component> drag;  // the DragHandler of a drag under way
        bool dragging = false;
        Vec2 lastPosition;
        bool seen = false;  // lastPosition holds a position
        // What was under it when it was last looked for, and the tree as it stood then.
        Hit lastHit;
        std::uint64_t lastTree = ~std::uint64_t{0};
    };
    struct FrameResult {
        int id;
        bool overUI;
    };

    Hit Raycast(Vec2 screenPoint) const;
    // Every active canvas in hierarchy order, found again only when the tree changed (every pointer of
    // every frame asks).
    const std::vector<Canvas*>& Canvases() const;
    mutable std::vector<Canvas*> canvases_;
    mutable std::uint64_t canvasesVersion_ = ~std::uint64_t{0};
    PointerState& State(int id);
    void Process(PointerState& state, Vec2 position, bool down, bool up, bool gone, bool canceled);
    void Scroll(Vec2 position, Vec2 delta);
    PointerEvent MakeEvent(const PointerState& state, Vec2 position, const Hit& hit) const;

    World& world_;
    std::vector<PointerState> pointers_;
    std::vector<FrameResult> frame_;
};

}  // namespace Engine
