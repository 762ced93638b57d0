/*
 * Moves a wrapper rectangle horizontally between the place it held at Awake and one screen width
 * to the left of it. The wrapper has to be set and placed before Awake, because both Play methods
 * take their end points from that remembered position and then share Slide for the tween.
 */
#include "framework/ui/animations/SlideAnimation.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/tween/Tweens.h"

namespace Modules::Framework::UI::Animations {

void SlideAnimation::Awake() {
    if (Engine::RectTransform* rect = wrapper.Get()) {
        const Engine::Vec3 p = rect->position();
        remembered_ = {p.x, p.y};
    }
}

void SlideAnimation::OnDestroy() {
    if (Engine::RectTransform* rect = wrapper.Get()) Engine::Tweens::Of(world()).Kill(*rect);
}

void SlideAnimation::Slide(float fromX, float toX, std::function<void()> completion) {
    Engine::RectTransform* rect = wrapper.Get();
    if (rect == nullptr) {
        if (completion) completion();
        return;
    }
    auto& tweens = Engine::Tweens::Of(world());
    // Stops a slide already moving this rectangle, so that two tweens don't fight over it; the
    // stopped slide's completion is not called.
    tweens.Kill(*rect);
    const float y = remembered_.y;
    rect->SetPosition({fromX, y});
    Engine::Ref<Engine::RectTransform> target(rect);
    tweens.Float(fromX, toX, duration, [target, y](float x) {
              if (target) target->SetPosition({x, y});
          })
        .SetEase(Engine::Ease::OutBounce)
        .SetTarget(*rect)
        .OnComplete([completion = std::move(completion)] {
            if (completion) completion();
        });
}

void SlideInAnimation::Play(std::function<void()> completion) {
    const float width = static_cast<float>(Engine::Screen::Of(world()).width());
    // With x remembered as 540 and a width of 1080, this runs from -540 to 540.
    Slide(remembered_.x - width, remembered_.x, std::move(completion));
}

void SlideOutAnimation::Play(std::function<void()> completion) {
    const float width = static_cast<float>(Engine::Screen::Of(world()).width());
    Slide(remembered_.x, remembered_.x - width, std::move(completion));
}

APIARY_REGISTER_COMPONENT(SlideInAnimation);
APIARY_REGISTER_COMPONENT(SlideOutAnimation);

}  // namespace Modules::Framework::UI::Animations
