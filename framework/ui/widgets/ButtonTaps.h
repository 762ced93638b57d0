#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/animations/UIAnimation.h"

namespace Modules::Framework::UI::Widgets {

// Where the taps of a framework button come from: the engine Button on the object of its button image, so
// the hit area, the label passing taps on and the locking by canvas groups are the engine's own.
class ButtonTaps {
public:
    ButtonTaps() = default;
    ButtonTaps(const ButtonTaps&) = delete;
    ButtonTaps& operator=(const ButtonTaps&) = delete;

    // Takes the Button on the image's object, adding one when there is none, and calls `onTap` for each of
    // its clicks while `owner` lives. Without an image nothing is bound and the control cannot be tapped.
    void Bind(const Engine::Component& owner, Engine::Image* image, std::function<void()> onTap);
    // Drops the subscription before binding another Button (it ends with `owner` by itself).
    void Unbind();

    Engine::Button* button() const { return button_.Get(); }

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Event<>::Id subscription_ = 0;
};

// The second half of a tap: plays the click animation, then raises `onClickComplete`; at once without an
// animation. Nothing is raised if `owner` is destroyed before the animation ends.
void PlayClickAnimation(const Engine::Component& owner, Animations::UIAnimation* animation,
                        Engine::Event<>& onClickComplete);

}  // namespace Modules::Framework::UI::Widgets
