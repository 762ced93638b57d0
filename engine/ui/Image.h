#pragma once

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A sprite on a canvas, tinted by its colour, filling its rectangle. A fill amount below 1 shows only that
// share of it from the left (progress bars).
class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the picture stretched over the rectangle (or fitted in it, with preserveAspect)
        Sliced,  // nine-slice by the sprite's border: corners keep their size, edges and centre stretch
        Filled,  // as Simple; says that the fill amount is the point of it
    };
    static constexpr std::array<std::pair<Type, std::string_view>, 3> kTypeNames{{
        {Type::Simple, "Simple"},
        {Type::Sliced, "Sliced"},
        {Type::Filled, "Filled"},
    }};

    AssetRef<Sprite> sprite;
    float fillAmount = 1;
    Type type = Type::Simple;
    // A Simple or Filled picture keeps its proportions: it is drawn as large as fits inside the rectangle,
    // placed by the rectangle's pivot.
    bool preserveAspect = false;

    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    template <class V>
    void Visit(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("fillAmount", fillAmount);
        v("type", type);
        // In a template "type" names the component, so an authored image gives its type as "imageType".
        if constexpr (std::is_same_v<V, JsonReader>)
            v("imageType", type);
        v("preserveAspect", preserveAspect);
        v("raycastTarget", raycastTarget);
    }
};

template <>
struct JsonTraits<Image::Type> : NamedValueJson<Image::Type, 3, Image::kTypeNames> {};

}  // namespace Engine
