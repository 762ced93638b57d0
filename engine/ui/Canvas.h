#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// The root of a piece of user interface. In "ScreenSpaceOverlay" mode (the default) it is laid over the whole
// screen, scaled by the CanvasScaler on it; in "WorldSpace" mode it is a rectangle placed in the world at its
// object's position, its object's scale mapping canvas pixels to world units, seen through the main camera.
// A canvas nested inside another is drawn and hit in its parent's order. World-space canvases are drawn
// after the world's sprites, overlay canvases after them; within each kind, root canvases are drawn by
// ascending sortingOrder, equal orders in hierarchy order, so the last one drawn is the topmost and takes a
// tap first. A nested overlay canvas with overrideSorting is drawn and hit as a root of its own by its
// sortingOrder (a layer of flying coins above the popups), while its layout stays its parent's.
class Canvas : public Component {
public:
    static constexpr const char* kScreenSpaceOverlay = "ScreenSpaceOverlay";
    static constexpr const char* kWorldSpace = "WorldSpace";

    int sortingOrder = 0;
    std::string renderMode = kScreenSpaceOverlay;  // any other name reads as the overlay
    bool overrideSorting = false;

    bool isWorldSpace() const { return renderMode == kWorldSpace; }

    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;
    // Drawn and hit in an order of its own: a root, or a nested canvas that overrides sorting.
    bool sortsOnItsOwn() const { return overrideSorting || isRootCanvas(); }
    // The canvas on this object or the nearest one above it, enabled or not.
    static Canvas* Of(const GameObject& object);
    // The outermost canvas this object is under, or null when it is under none.
    static Canvas* RootOf(const GameObject& object);

    template <class V>
    void Visit(V& v) {
        v("sortingOrder", sortingOrder);
        v("renderMode", renderMode);
        v("overrideSorting", overrideSorting);
    }
};

}  // namespace Engine
