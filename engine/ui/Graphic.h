#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fadable.h"
#include "engine/core/Math.h"

namespace Engine {

// Something drawn on a canvas: a colour with alpha, and whether taps on its rectangle stop there.
class Graphic : public Component, public Fadable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = Clamp01(alpha); }
    // The alpha it is drawn with: its own times that of every canvas group above it.
    float EffectiveAlpha() const;
};

}  // namespace Engine
