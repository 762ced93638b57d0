/*
 * Turns anchors, pivot, size and the Transform's local position and scale into a rectangle in
 * screen pixels. ComputeFrame climbs the parents through ParentFrame until a root canvas or the
 * screen supplies a starting frame, then each level places its pivot and multiplies in its scale
 * on the way back. No frame is stored, so each query repeats the climb and sees the latest values.
 * SetPosition and SetSizeWithCurrentAnchors run the same arithmetic backwards.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(RectTransform);

namespace {

// A zero scale, as in a world-space canvas frame without a camera, yields 0 here instead of
// infinity or NaN.
float Divide(float a, float b) {
    return b != 0 ? a / b : 0.0f;
}

// A mirrored rectangle still covers the same pixels.
Rect Unmirrored(float x, float y, float w, float h) {
    // A width of -50 at x 10 becomes x -40 with width 50.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return {x, y, w, h};
}

const Canvas* RootCanvasOn(const GameObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

RectTransform* RectTransform::parentRect() const {
    const GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Frame RectTransform::CanvasFrame(const GameObject& object, const Canvas& canvas, Vec2 pivot,
                                                Vec2 size) {
    World& w = object.world();
    const Rect screen = Screen::Of(w).rect();
    Frame f;
    if (!canvas.isWorldSpace()) {
        const auto* scaler = object.GetComponent<CanvasScaler>();
        const float factor =
            scaler && scaler->enabled() ? scaler->ScaleFactor({screen.width, screen.height}) : 1;
        // The canvas's own size and Transform play no part here: on a 1080 x 1920 screen with its
        // origin at (0, 0), a centred pivot lands on (540, 960).
        return {screen,
                {screen.x + pivot.x * screen.width, screen.y + pivot.y * screen.height},
                {factor, factor}};
    }
    // In the world: the pivot where the camera sees the object, canvas pixels scaled to world units by the
    // object's scale and to screen pixels by the camera. Without a camera it is nowhere.
    const Camera* camera = Camera::main(w);
    if (camera == nullptr) {
        // Zero scale passes down the chain by multiplication, so everything below the canvas gets
        // a rectangle without area.
        f.scale = {0, 0};
        return f;
    }
    const Transform& t = object.transform();
    const float ppu = camera->pixelsPerUnit();
    const Vec3 lossy = t.lossyScale();
    f.pivotPoint = camera->WorldToScreenPoint(t.position()).xy();
    f.scale = {lossy.x * ppu, lossy.y * ppu};
    const float width = size.x * f.scale.x;
    const float height = size.y * f.scale.y;
    f.rect = Unmirrored(f.pivotPoint.x - pivot.x * width, f.pivotPoint.y - pivot.y * height, width, height);
    return f;
}

RectTransform::Frame RectTransform::ParentFrame() const {
    if (const RectTransform* p = parentRect())
        return p->ComputeFrame();
    const GameObject* parent = gameObject().parent();
    if (parent != nullptr) {
        // A canvas without a rectangle of its own still places and scales what is under it.
        if (const Canvas* canvas = RootCanvasOn(*parent))
            return CanvasFrame(*parent, *canvas, {0.5f, 0.5f}, {0, 0});
    }
    // Only the direct parent is examined, so a plain object in between cuts the chain: its
    // position and scale, and any rectangle farther up, have no effect.
    const Rect screen = Screen::Of(world()).rect();
    return {screen, screen.Center(), {1, 1}};
}

Vec2 RectTransform::Reference(const Frame& parent) const {
    const Rect& p = parent.rect;
    const Vec2 low{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const Vec2 high{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // With anchors 0 and 1 across a parent spanning x 660..1060, a pivot of 0.5 gives 860.
    return {low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
}

Vec2 RectTransform::OwnSize(const Frame& parent) const {
    // The anchors' span is in the parent's screen pixels; in the parent's own pixels it is that divided by
    // the parent's scale.
    const Rect& p = parent.rect;
    // For a parent 800 screen pixels wide at scale 2, full-width anchors and size -40 give 800 / 2
    // - 40 = 360, which ComputeFrame turns back into 720 on screen.
    return {Divide((anchorMax.x - anchorMin.x) * p.width, parent.scale.x) + size.x,
            Divide((anchorMax.y - anchorMin.y) * p.height, parent.scale.y) + size.y};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    // Checked first, so a root canvas ignores its anchors and ends the climb, while a nested
    // canvas is laid out like any other rectangle.
    if (const Canvas* canvas = RootCanvasOn(gameObject()))
        return CanvasFrame(gameObject(), *canvas, pivot, size);
    const Frame parent = ParentFrame();
    const Vec3 local = transform().localPosition();
    const Vec3 localScale = transform().localScale();
    const Vec2 reference = Reference(parent);
    Frame f;
    // The offset takes the parent's scale alone, while the size also takes the local one. Scaling
    // an object therefore resizes it about a fixed pivot: with pivot 1 at x 1060, a width of 400
    // at scale 2 spans 260..1060.
    f.pivotPoint = {reference.x + local.x * parent.scale.x, reference.y + local.y * parent.scale.y};
    f.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    const Vec2 own = OwnSize(parent);
    const float w = own.x * f.scale.x;
    const float h = own.y * f.scale.y;
    f.rect = Unmirrored(f.pivotPoint.x - pivot.x * w, f.pivotPoint.y - pivot.y * h, w, h);
    return f;
}

Vec3 RectTransform::position() const {
    const Vec2 p = ComputeFrame().pivotPoint;
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::SetPosition(Vec2 screenPoint) {
    if (RootCanvasOn(gameObject()) != nullptr)
        return;  // a root canvas is where the screen (or its object in the world) is
    const Frame parent = ParentFrame();
    const Vec2 reference = Reference(parent);
    // Solves ComputeFrame's pivot equation for the local position: reference 260, parent scale 2
    // and target 500 give 120. On an axis where the parent's scale is 0, the offset becomes 0.
    SetAnchoredPosition({Divide(screenPoint.x - reference.x, parent.scale.x),
                         Divide(screenPoint.y - reference.y, parent.scale.y)});
}

Vec2 RectTransform::scale() const {
    return ComputeFrame().scale;
}

Rect RectTransform::screenRect() const {
    return ComputeFrame().rect;
}

Vec2 RectTransform::rectSize() const {
    if (const Canvas* canvas = RootCanvasOn(gameObject())) {
        // Answered without going through the camera, so the size holds even when there is none.
        if (canvas->isWorldSpace())
            return size;
        const Frame f = CanvasFrame(gameObject(), *canvas, pivot, size);
        return {Divide(f.rect.width, f.scale.x), Divide(f.rect.height, f.scale.y)};
    }
    return OwnSize(ParentFrame());
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    if (RootCanvasOn(gameObject()) != nullptr && !Canvas::Of(gameObject())->isWorldSpace())
        return;  // the screen decides
    // The difference is added, not assigned: a span of 400 with size -40 is 360 wide, so asking
    // for 100 adds -260 and leaves size at -300.
    const Vec2 now = rectSize();
    // Only the part that `size` adds changes; the anchors' span stays.
    if (axis == 0)
        size.x += value - now.x;
    else if (axis == 1)
        size.y += value - now.y;
}

}  // namespace Engine
