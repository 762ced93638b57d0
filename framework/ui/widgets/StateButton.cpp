/*
 * Turns taps on the button image into click events, unless the button is disabled or the tap comes
 * too soon after an accepted one. Awake binds the image to the click and press handlers, and Start
 * draws the background for the current state.
 */
#include "framework/ui/widgets/StateButton.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/ui/widgets/ButtonTapFeedback.h"

namespace Modules::Framework::UI::Widgets {

void StateButton::Awake() {
    taps_.Bind(
        *this, buttonImage.Get(), [this] { HandleClick(); }, [this](bool pressed) { ShowPressed(pressed); });
}

void StateButton::Start() {
    UpdateBackground();
}

void StateButton::SetIsEnabled(bool enabled) {
    isEnabled_ = enabled;
    UpdateBackground();
}

void StateButton::UpdateBackground() {
    if (Engine::Image* image = buttonImage.Get())
        image->sprite = isEnabled_ ? spriteEnabled : spriteDisabled;
}

void StateButton::HandleClick() {
    if (!isEnabled_)
        return;
    const double now = world().time().time;
    // The first tap is always taken: there is no earlier one to be too close to.
    if (disableDoubleClick && lastClickTime_ && now - *lastClickTime_ < doubleClickInterval)
        return;
    // Only an accepted tap sets the time, so refused ones do not prolong the wait: with an
    // interval of 1, taps at 0, 0.5 and 1.2 s give two clicks.
    lastClickTime_ = now;
    onClick.Raise();
    ButtonTapFeedback::Tapped(world());
    PlayClickAnimation(*this, clickAnimation.Get(), onClickComplete);
}

void StateButton::ShowPressed(bool pressed) {
    Engine::Image* image = buttonImage.Get();
    if (image == nullptr || spritePressed.name.empty())
        return;
    // A release redraws from isEnabled_, so a button disabled while held ends up with its disabled
    // sprite.
    if (pressed && isEnabled_)
        image->sprite = spritePressed;
    else
        UpdateBackground();
}

APIARY_REGISTER_COMPONENT(StateButton);

}  // namespace Modules::Framework::UI::Widgets
