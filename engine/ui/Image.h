#pragma once

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A sprite on a canvas, tinted by its colour, filling its rectangle. A fill amount below 1 shows only that
// share of it (progress bars).
class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    float fillAmount = 1;

    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    template <class V>
    void Visit(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("fillAmount", fillAmount);
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace Engine
