/*
 * Each setter keeps its value and then shows it through the Show helpers, which skip a control
 * that is not wired; the amount goes out in the display form, fraction included.
 */
#include "game/ui/widgets/UpgradeButton.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/widgets/Show.h"

namespace Modules::Game::UI::Widgets {

void UpgradeButton::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    icon_ = icon;
    ShowSprite(imageIcon, icon_);
}

void UpgradeButton::SetCurrencyIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    currencyIcon_ = icon;
    ShowSprite(imageCurrencyIcon, currencyIcon_);
}

void UpgradeButton::SetAmount(double amount) {
    amount_ = amount;
    ShowAmount(textAmount, amount_);
}

APIARY_REGISTER_COMPONENT(UpgradeButton);

}  // namespace Modules::Game::UI::Widgets
