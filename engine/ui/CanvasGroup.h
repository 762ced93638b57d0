#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fadable.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Fades, locks or lets taps pass through a whole branch of the user interface at once. Its settings apply to
// its own object and everything below it, combined with any groups further up.
class CanvasGroup : public Component, public Fadable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = Clamp01(a); }

    // Over every enabled group on the object and above it: the product of their alphas, and whether all of
    // them let the branch take input.
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

    template <class V>
    void Visit(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace Engine
