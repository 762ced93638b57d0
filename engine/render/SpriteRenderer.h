#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fadable.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"

namespace Engine {

// A sprite in the world: what to draw, in which colour, and in which order among the others. Drawing is the
// renderer's business; the game reads the bounds.
class SpriteRenderer : public Component, public Fadable {
public:
    AssetRef<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = Clamp01(alpha); }

    // The world rectangle the sprite covers at the object's position and scale; empty at the position when
    // there is no sprite.
    Rect bounds() const;

    template <class V>
    void Visit(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("sortingOrder", sortingOrder);
        v("flipX", flipX);
    }
};

}  // namespace Engine
