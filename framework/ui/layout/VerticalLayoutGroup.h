#pragma once

#include "engine/core/Component.h"

namespace Modules::Framework::UI::Layout {

// Stacks the active children that carry a RectTransform from the top of this object's rectangle downwards,
// centred across it, in hierarchy order: rows made at run time (a popup's price rows, say) stand one under
// the other instead of on top of each other. Laid out on every frame's update, so a row added, resized or
// switched on or off sits in its place when the frame is drawn.
class VerticalLayoutGroup : public Engine::Component {
public:
    float paddingTop = 0;  // pixels above the first row
    float spacing = 0;     // pixels between two rows

    void Start() override { Layout(); }
    void Update() override { Layout(); }

    // Places the rows now.
    void Layout();

    template <class V>
    void Visit(V& v) {
        v("paddingTop", paddingTop);
        v("spacing", spacing);
    }
};

}  // namespace Modules::Framework::UI::Layout
