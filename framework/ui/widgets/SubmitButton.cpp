#include "framework/ui/widgets/SubmitButton.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Widgets {

void SubmitButton::Awake() {
    taps_.Bind(*this, buttonImage.Get(), [this] { HandleClick(); });
}

void SubmitButton::Start() {
    UpdateBackground();
}

void SubmitButton::UpdateBackground() {
    if (Engine::Image* image = buttonImage.Get())
        image->sprite = sprite;
}

void SubmitButton::HandleClick() {
    onClick.Raise();
    PlayClickAnimation(*this, clickAnimation.Get(), onClickComplete);
}

APIARY_REGISTER_COMPONENT(SubmitButton);

}  // namespace Modules::Framework::UI::Widgets
