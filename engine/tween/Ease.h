#pragma once

namespace Engine {

// Easing curves of tweens and sequences.
enum class Ease {
    Linear,
    OutQuad,  // the default of every tween: quick start, gentle stop
    OutBounce,
    InBounce,
    InOutCirc,
    InOutQuart,
};

// Eased progress at `t` (clamped to [0, 1]). Every curve gives exactly 0 at 0 and exactly 1 at 1, so a tween
// lands on its end value.
float EaseValue(Ease ease, float t);

}  // namespace Engine
