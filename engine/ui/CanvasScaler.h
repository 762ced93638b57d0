#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// Scales a root overlay canvas so that a layout made for the reference resolution fits any screen. The canvas
// is then `screen / scaleFactor` canvas pixels large, and everything under it is drawn and hit at
// `scaleFactor` screen pixels per canvas pixel. The factor blends the width ratio (match 0) and the height
// ratio (match 1) geometrically, so 0.5 on a screen twice as wide and as high as the reference is 2, and a
// landscape screen of the reference's height at match 0.5 is a little larger than 1.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    float ScaleFactor(Vec2 screenSize) const;

    template <class V>
    void Visit(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }
};

}  // namespace Engine
