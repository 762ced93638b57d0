#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Clips everything below it to its rectangle: drawn items carry the clip, and a tap outside it reaches none
// of the graphics there. Masks inside masks clip to what they share.
class RectMask2D : public Component {
public:
    // The clip that holds below `object`: `outer` cut by the object's own mask when it has an enabled one.
    // An empty clip (nothing shared) is a rectangle of no area, never "no clip".
    static std::optional<Rect> Clip(const GameObject& object, const std::optional<Rect>& outer);
    // Whether a rectangle shows at all inside a clip.
    static bool Overlaps(const Rect& rect, const std::optional<Rect>& clip);

    template <class V>
    void Visit(V&) {}
};

}  // namespace Engine
