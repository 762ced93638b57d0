/*
 * Computes clip rectangles in screen pixels for nested masks. Clip narrows an inherited clip by
 * one object's own rectangle, and Overlaps tests a rectangle against the outcome; neither keeps
 * state, so nesting works by passing one result as the next `outer`.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(RectMask2D);

std::optional<Rect> RectMask2D::Clip(const GameObject& object, const std::optional<Rect>& outer) {
    const auto* mask = object.GetComponent<RectMask2D>();
    const auto* rect = object.GetComponent<RectTransform>();
    if (mask == nullptr || !mask->enabled() || mask->destroying() || rect == nullptr)
        return outer;
    const Rect own = rect->screenRect();
    if (!outer)
        return own;
    const float x0 = std::max(own.x, outer->x);
    const float y0 = std::max(own.y, outer->y);
    // Clamping to x0 keeps disjoint masks at zero width, not a negative one: own 0..100 and outer
    // 150..200 give x0 = x1 = 150.
    const float x1 = std::max(x0, std::min(own.x + own.width, outer->x + outer->width));
    const float y1 = std::max(y0, std::min(own.y + own.height, outer->y + outer->height));
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool RectMask2D::Overlaps(const Rect& rect, const std::optional<Rect>& clip) {
    if (!clip)
        return true;
    // The area test is needed because a zero-width clip lying inside `rect` would pass the other
    // comparisons.
    return clip->width > 0 && clip->height > 0 && rect.x < clip->x + clip->width &&
           clip->x < rect.x + rect.width && rect.y < clip->y + clip->height && clip->y < rect.y + rect.height;
}

}  // namespace Engine
