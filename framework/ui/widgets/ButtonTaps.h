#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/animations/UIAnimation.h"

namespace Modules::Framework::UI::Widgets {

// Tells whether a finger is down on its object: put beside the engine Button on a button's image, so it gets
// the same pointer hooks. Lifting the finger or sliding off ends the press.
class ButtonPress : public Engine::Component {
public:
    Engine::Event<bool> onPress;  // true on the press, false when it ends

    bool isPressed() const { return pressed_; }

    void OnPointerDown(const Engine::PointerEvent& e) override;
    void OnPointerUp(const Engine::PointerEvent& e) override;
    void OnPointerExit(const Engine::PointerEvent& e) override;
    void OnDisable() override;

    template <class V>
    void Visit(V& /*v*/) {}

private:
    void Set(bool pressed);

    bool pressed_ = false;
};

// Where the taps of a framework button come from: the engine Button on the object of its button image, so
// the hit area, the label passing taps on and the locking by canvas groups are the engine's own.
class ButtonTaps {
public:
    ButtonTaps() = default;
    ButtonTaps(const ButtonTaps&) = delete;
    ButtonTaps& operator=(const ButtonTaps&) = delete;

    // Takes the Button on the image's object, adding one when there is none, and calls `onTap` for each of
    // its clicks while `owner` lives. Without an image nothing is bound and the control cannot be tapped.
    // With `onPress`, also tells the owner when a press on the image begins (true) and ends (false) while the
    // engine Button takes taps.
    void Bind(const Engine::Component& owner, Engine::Image* image, std::function<void()> onTap,
              std::function<void(bool)> onPress = nullptr);
    // Drops the subscription before binding another Button (it ends with `owner` by itself).
    void Unbind();

    Engine::Button* button() const { return button_.Get(); }

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Event<>::Id subscription_ = 0;
    Engine::Ref<ButtonPress> press_;
    Engine::Event<bool>::Id pressSubscription_ = 0;
};

// The second half of a tap: plays the click animation, then raises `onClickComplete`; at once without an
// animation. Nothing is raised if `owner` is destroyed before the animation ends.
void PlayClickAnimation(const Engine::Component& owner, Animations::UIAnimation* animation,
                        Engine::Event<>& onClickComplete);

}  // namespace Modules::Framework::UI::Widgets
