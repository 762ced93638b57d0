#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/data/ComponentRegistry.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
    // A reference or screen without an area would give a factor of zero or infinity: keep 1:1 then.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screenSize.x > 0 && screenSize.y > 0))
        return 1;
    const float match = Clamp01(matchWidthOrHeight);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace Engine
