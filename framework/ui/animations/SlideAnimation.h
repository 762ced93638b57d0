#pragma once

#include "engine/core/Math.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/animations/UIAnimation.h"

namespace Modules::Framework::UI::Animations {

// Shared by the slide animations: the wrapper and where it sat when the animation was made.
class SlideAnimation : public UIAnimation {
public:
    Engine::ObjectRef<Engine::RectTransform> wrapper;

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Visit(V& v) {
        v("wrapper", wrapper);
    }

protected:
    static constexpr float duration = 0.5f;
    // Slides the wrapper horizontally from `fromX` to `toX` (screen pixels) with a bounce at the end.
    void Slide(float fromX, float toX, std::function<void()> completion);

    Engine::Vec2 remembered_{};
};

// In from one screen width to the left, bouncing into place.
class SlideInAnimation : public SlideAnimation {
public:
    void Play(std::function<void()> completion = nullptr) override;
};

// From its place out to one screen width to the left.
class SlideOutAnimation : public SlideAnimation {
public:
    void Play(std::function<void()> completion = nullptr) override;
};

}  // namespace Modules::Framework::UI::Animations
