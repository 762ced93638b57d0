/*
 * Each setter here stores the value as given and then writes it to its control, so the getters
 * return what was set and not what is shown. Amounts pass through the virtual Shown on the way to
 * the text. BoostButton also moves its fill image, measuring from a place recorded in Awake.
 */
#include "game/ui/widgets/CurrencyButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/Show.h"

namespace Modules::Game::UI::Widgets {

void IconAmountButton::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    icon_ = icon;
    ShowSprite(imageIcon, icon_);
}

void IconAmountButton::SetLabel(const std::string& label) {
    label_ = label;
    ShowText(textLabel, label_);
}

void IconAmountButton::SetAmount(double amount) {
    amount_ = amount;
    ShowAmount(textAmount, Shown(amount_));
}

// Floor never rounds up, so 999.5 shows as 999.
double CurrencyButton::Shown(double amount) const {
    return std::floor(amount);
}

void BoostButton::Awake() {
    CurrencyButton::Awake();
    if (const auto* image = imageFill.Get()) {
        if (const auto* rect = image->gameObject().GetComponent<Engine::RectTransform>()) {
            fillPosition_ = rect->anchoredPosition();
            fillHeight_ = rect->size.y;
        }
    }
}

// Needs Awake to have recorded the place and height. With y 20 and height 80, a fill of 0.25 gives
// 20 - 80 * 0.75 = -40.
void BoostButton::SetFill(float fill) {
    fill_ = fill;
    auto* image = imageFill.Get();
    auto* rect = image != nullptr ? image->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    if (rect != nullptr)
        rect->SetAnchoredPosition(
            {fillPosition_.x, fillPosition_.y - fillHeight_ * (1 - std::clamp(fill, 0.0f, 1.0f))});
}

APIARY_REGISTER_COMPONENT(CurrencyButton);
APIARY_REGISTER_COMPONENT(BoostButton);
APIARY_REGISTER_COMPONENT(ChargeButton);

}  // namespace Modules::Game::UI::Widgets
