#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace Engine {

float EaseValue(Ease ease, float t) {
    // The ends are pinned: the library's float arithmetic can land a hair off 1 (bounce, circular).
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return easing::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return easing::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return easing::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return easing::quarticInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

}  // namespace Engine
