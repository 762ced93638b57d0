/*
 * Keeps the checked state and its sprite together. A tap flips the state, then raises onClick, the
 * world's tap feedback and, after the animation, onClickComplete; SetIsChecked changes state and
 * sprite without raising these.
 */
#include "framework/ui/widgets/CheckButton.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/ui/widgets/ButtonTapFeedback.h"

namespace Modules::Framework::UI::Widgets {

void CheckButton::Awake() {
    taps_.Bind(*this, buttonImage.Get(), [this] { HandleClick(); });
}

void CheckButton::Start() {
    UpdateBackground();
}

void CheckButton::SetIsChecked(bool checked) {
    isChecked_ = checked;
    UpdateBackground();
}

void CheckButton::UpdateBackground() {
    // Logged before the image is looked up, so a check box without one still reports its state.
    Engine::Log::Info("{0} isChecked: {1}", gameObject().Path(), isChecked_);
    if (Engine::Image* image = buttonImage.Get())
        image->sprite = isChecked_ ? spriteChecked : spriteUnchecked;
}

void CheckButton::HandleClick() {
    SetIsChecked(!isChecked_);
    onClick.Raise();
    ButtonTapFeedback::Tapped(world());
    PlayClickAnimation(*this, clickAnimation.Get(), onClickComplete);
}

APIARY_REGISTER_COMPONENT(CheckButton);

}  // namespace Modules::Framework::UI::Widgets
