/*
 * Passes each tap on the button image on as a click, with no enabled check and no time guard.
 * Awake binds the image to the click and press handlers, and Start sets the normal sprite.
 */
#include "framework/ui/widgets/SubmitButton.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/ui/widgets/ButtonTapFeedback.h"

namespace Modules::Framework::UI::Widgets {

void SubmitButton::Awake() {
    taps_.Bind(
        *this, buttonImage.Get(), [this] { HandleClick(); }, [this](bool pressed) { ShowPressed(pressed); });
}

void SubmitButton::Start() {
    UpdateBackground();
}

void SubmitButton::UpdateBackground() {
    if (Engine::Image* image = buttonImage.Get())
        image->sprite = sprite;
}

void SubmitButton::HandleClick() {
    // Listeners run before the tap feedback and the animation, so onClick comes ahead of
    // onClickComplete even without an animation.
    onClick.Raise();
    ButtonTapFeedback::Tapped(world());
    PlayClickAnimation(*this, clickAnimation.Get(), onClickComplete);
}

void SubmitButton::ShowPressed(bool pressed) {
    Engine::Image* image = buttonImage.Get();
    if (image == nullptr || spritePressed.name.empty())
        return;
    if (pressed)
        image->sprite = spritePressed;
    else
        UpdateBackground();
}

APIARY_REGISTER_COMPONENT(SubmitButton);

}  // namespace Modules::Framework::UI::Widgets
