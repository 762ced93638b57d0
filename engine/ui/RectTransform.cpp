#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(RectTransform);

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

bool RectTransform::coversScreen() const {
    const auto* canvas = gameObject().GetComponent<Canvas>();
    return canvas != nullptr && canvas->isRootCanvas();
}

RectTransform::Frame RectTransform::ParentFrame() const {
    if (const RectTransform* p = parentRect())
        return p->ComputeFrame();
    const Rect screen = Screen::Of(world()).rect();
    return {screen, screen.Center(), {1, 1}};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    const Rect screen = Screen::Of(world()).rect();
    if (coversScreen())
        return {screen, {pivot.x * screen.width, pivot.y * screen.height}, {1, 1}};
    const Frame parent = ParentFrame();
    const Vec3 local = transform().localPosition();
    const Vec3 localScale = transform().localScale();
    const Vec2 anchorPoint{parent.rect.x + anchor.x * parent.rect.width,
                           parent.rect.y + anchor.y * parent.rect.height};
    Frame f;
    f.pivotPoint = {anchorPoint.x + local.x * parent.scale.x, anchorPoint.y + local.y * parent.scale.y};
    f.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    float w = size.x * f.scale.x;
    float h = size.y * f.scale.y;
    float x = f.pivotPoint.x - pivot.x * w;
    float y = f.pivotPoint.y - pivot.y * h;
    // A mirrored rectangle still covers the same pixels.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    f.rect = {x, y, w, h};
    return f;
}

Vec3 RectTransform::position() const {
    const Vec2 p = ComputeFrame().pivotPoint;
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::SetPosition(Vec2 screenPoint) {
    if (coversScreen())
        return;  // a root canvas is where the screen is
    const Frame parent = ParentFrame();
    const Vec2 anchorPoint{parent.rect.x + anchor.x * parent.rect.width,
                           parent.rect.y + anchor.y * parent.rect.height};
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    SetAnchoredPosition({div(screenPoint.x - anchorPoint.x, parent.scale.x),
                         div(screenPoint.y - anchorPoint.y, parent.scale.y)});
}

Vec2 RectTransform::scale() const {
    return ComputeFrame().scale;
}

Rect RectTransform::screenRect() const {
    return ComputeFrame().rect;
}

}  // namespace Engine
