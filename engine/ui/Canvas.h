#pragma once

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// The root of a piece of user interface laid over the whole screen, in screen pixels. A canvas nested inside
// another is drawn and hit in its parent's order. Root canvases are drawn by ascending sortingOrder, equal
// orders in hierarchy order, so the last one drawn is the topmost and takes a tap first.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;
    // The canvas on this object or the nearest one above it, enabled or not.
    static Canvas* Of(const GameObject& object);
    // The outermost canvas this object is under, or null when it is under none.
    static Canvas* RootOf(const GameObject& object);

    template <class V>
    void Visit(V& v) {
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace Engine
