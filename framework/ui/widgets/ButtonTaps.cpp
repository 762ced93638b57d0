/*
 * Connects a framework button to the engine Button on its image. ButtonPress turns pointer hooks
 * into a pressed state and raises an event on changes; Bind finds or adds both components and
 * subscribes the owner's callbacks, keeping the ids so Unbind can remove them. PlayClickAnimation
 * then carries a tap on to its completion event.
 */
#include "framework/ui/widgets/ButtonTaps.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Widgets {

void ButtonPress::OnPointerDown(const Engine::PointerEvent& /*e*/) {
    Set(true);
}
void ButtonPress::OnPointerUp(const Engine::PointerEvent& /*e*/) {
    Set(false);
}
void ButtonPress::OnPointerExit(const Engine::PointerEvent& /*e*/) {
    Set(false);
}
// An object disabled during a press ends it here, without waiting for the finger to lift.
void ButtonPress::OnDisable() {
    Set(false);
}

void ButtonPress::Set(bool pressed) {
    // Lifting the finger after sliding off calls this with false twice; only the first call raises
    // the event.
    if (pressed_ == pressed)
        return;
    pressed_ = pressed;
    onPress.Raise(pressed);
}

void ButtonTaps::Bind(const Engine::Component& owner, Engine::Image* image, std::function<void()> onTap,
                      std::function<void(bool)> onPress) {
    // Done before the image is checked, so binding to null also drops the earlier button.
    Unbind();
    if (image == nullptr)
        return;
    Engine::GameObject& object = image->gameObject();
    Engine::Button* button = object.GetComponent<Engine::Button>();
    if (button == nullptr)
        button = &object.AddComponent<Engine::Button>();
    button_ = button;
    subscription_ = button->onClick.Add([onTap = std::move(onTap)] { onTap(); }, &owner);
    if (!onPress)
        return;
    ButtonPress* press = object.GetComponent<ButtonPress>();
    if (press == nullptr)
        press = &object.AddComponent<ButtonPress>();
    press_ = press;
    // A press shows only where a tap would count: not on a Button locked by itself or a canvas group.
    pressSubscription_ = press->onPress.Add(
        [onPress = std::move(onPress), button = button_](bool down) {
            // Asked at the moment of the event, since the Button may have been locked or destroyed
            // after binding. An ending press passes false whatever the lock says.
            const Engine::Button* b = button.Get();
            onPress(down && b != nullptr && b->IsInteractable());
        },
        &owner);
}

void ButtonTaps::Unbind() {
    if (Engine::Button* button = button_.Get())
        button->onClick.Remove(subscription_);
    button_.Reset();
    subscription_ = 0;
    if (ButtonPress* press = press_.Get())
        press->onPress.Remove(pressSubscription_);
    press_.Reset();
    pressSubscription_ = 0;
}

APIARY_REGISTER_COMPONENT(ButtonPress);

void PlayClickAnimation(const Engine::Component& owner, Animations::UIAnimation* animation,
                        Engine::Event<>& onClickComplete) {
    auto done = [&onClickComplete, life = owner.LifeToken()] {
        // The event is held by reference and usually belongs to the owner, so the owner's life is
        // checked before the event is touched.
        if (!life.expired())
            onClickComplete.Raise();
    };
    if (animation != nullptr) {
        animation->Play(done);
    } else {
        done();
    }
}

}  // namespace Modules::Framework::UI::Widgets
