#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/LayoutSystem.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(ScrollRect);

namespace {

// How far a span [low, high] has to move to cover the view [viewLow, viewHigh], or to sit at `rest` of it
// (the view's top or left) when it is too small to cover it.
float Correction(float low, float high, float viewLow, float viewHigh, bool restAtHigh) {
    if (high - low <= viewHigh - viewLow)
        return restAtHigh ? viewHigh - high : viewLow - low;
    if (low > viewLow)
        return viewLow - low;
    if (high < viewHigh)
        return viewHigh - high;
    return 0;
}

}  // namespace

void ScrollRect::OnEnable() {
    LayoutSystem::Of(world()).Add(*this);
}

void ScrollRect::OnDisable() {
    LayoutSystem::Leave(*this);
    dragging_ = false;
}

RectTransform* ScrollRect::ViewportRect() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    dragging_ = true;
    // The content follows the whole way from the press, including the stretch before the drag began.
    pointerStart_ = e.pressPosition;
    contentStart_ = c->position().xy();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || c == nullptr)
        return;
    const Vec2 moved = e.position - pointerStart_;
    const Vec2 now = c->position().xy();
    const Vec2 target{horizontal ? contentStart_.x + moved.x : now.x,
                      vertical ? contentStart_.y + moved.y : now.y};
    c->SetPosition(target);
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    // Turning the wheel away from you (positive) shows what lies above: the content moves down.
    const Vec2 scale = c->scale();
    MoveContent({-e.scrollDelta.x * wheelSpeed * scale.x, -e.scrollDelta.y * wheelSpeed * scale.y});
    if (dragging_)
        contentStart_ = c->position().xy() - (e.position - pointerStart_);
}

void ScrollRect::MoveContent(Vec2 screenDelta) {
    RectTransform* c = content.Get();
    if (c == nullptr)
        return;
    const Vec2 now = c->position().xy();
    c->SetPosition({now.x + (horizontal ? screenDelta.x : 0), now.y + (vertical ? screenDelta.y : 0)});
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    const RectTransform* view = ViewportRect();
    if (c == nullptr || view == nullptr || c == view)
        return;
    const Rect r = c->screenRect();
    const Rect v = view->screenRect();
    Vec2 fix;
    if (horizontal)
        fix.x = Correction(r.x, r.x + r.width, v.x, v.x + v.width, false);
    if (vertical)
        fix.y = Correction(r.y, r.y + r.height, v.y, v.y + v.height, true);
    if (fix.x != 0 || fix.y != 0)
        c->SetPosition(c->position().xy() + fix);
}

}  // namespace Engine
