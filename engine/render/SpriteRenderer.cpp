/*
 * Computes the world rectangle a sprite covers from its object's transform, and registers the
 * component.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

Rect SpriteRenderer::bounds() const {
    const Vec3 p = transform().position();
    const Sprite* s = sprite.Get();
    if (s == nullptr)
        return {p.x, p.y, 0, 0};
    const Vec3 scale = transform().lossyScale();
    // A mirroring, negative scale still gives a positive size: width 2 at scale -3 covers 6.
    const Vec2 size{s->WorldSize().x * std::fabs(scale.x), s->WorldSize().y * std::fabs(scale.y)};
    return {p.x - s->pivot.x * size.x, p.y - s->pivot.y * size.y, size.x, size.y};
}

APIARY_REGISTER_COMPONENT(SpriteRenderer);

}  // namespace Engine
