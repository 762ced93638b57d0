/*
 * Plays a short scale pulse on the target object and reports when it is over.
 */
#include "framework/ui/animations/PumpAnimation.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace Modules::Framework::UI::Animations {

void PumpAnimation::Play(std::function<void()> completion) {
    Engine::GameObject* target = animateTransform.Get();
    // With nothing to animate the completion runs at once, so a caller waiting for it still goes
    // on.
    if (target == nullptr) {
        if (completion)
            completion();
        return;
    }
    auto& tweens = Engine::Tweens::Of(world());
    // Grows to 1.1 in 0.3 s and returns to 1.0 in 0.2 s, so the completion follows after about
    // half a second.
    tweens.Sequence()
        .Append(tweens.Scale(target->transform(), 1.1f, 0.3f))
        .Append(tweens.Scale(target->transform(), 1.0f, 0.2f))
        .AppendCallback([completion = std::move(completion)] {
            if (completion)
                completion();
        })
        .SetTarget(*target);
}

APIARY_REGISTER_COMPONENT(UIAnimation);
APIARY_REGISTER_COMPONENT(PumpAnimation);

}  // namespace Modules::Framework::UI::Animations
