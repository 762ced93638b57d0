#pragma once

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/ui/widgets/CurrencyButton.h"

namespace Modules::Game::UI::Widgets {

// The icon of a currency's definition; none for an unknown currency or without a currency manager.
inline Engine::AssetRef<Engine::Sprite> IconOfCurrency(const Currency::Managers::CurrencyManager* currencies,
                                                       std::int32_t currencyId) {
    const auto* currency = currencies != nullptr ? currencies->FindCurrencyDefinition(currencyId) : nullptr;
    return currency != nullptr ? currency->icon : Engine::AssetRef<Engine::Sprite>{};
}

// A price on a button: the currency's icon, the amount and whether a tap would buy. Nothing without a button.
inline void ShowPriceOn(const Currency::Managers::CurrencyManager* currencies, IconAmountButton* button,
                        const Currency::DataObjects::CurrencyAmount& price, bool enabled) {
    if (button == nullptr)
        return;
    button->SetIcon(IconOfCurrency(currencies, price.currencyId));
    button->SetAmount(price.amount);
    button->SetIsEnabled(enabled);
}

}  // namespace Modules::Game::UI::Widgets
