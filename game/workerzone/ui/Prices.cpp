/*
 * Turns amounts and currency ids into what the popups' buttons and sentences show. Both ShowPrice
 * overloads take their icon from CurrencyIcon and hand the button the plain number, whereas
 * TrimmedAmount yields finished text for use inside a sentence. Nothing here keeps state between
 * calls.
 */
#include "game/workerzone/ui/Prices.h"

#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"

namespace Modules::Game::WorkerZone::UI {

std::string TrimmedAmount(double amount) {
    std::string text = Common::Classes::Numbers::ToNiceNumber(amount);
    const auto end = text.find_last_not_of(" \t\n");
    // For "950 " the last character that is not blank has index 2, so erasing starts at 3 and
    // leaves "950"; a text of blanks alone gives npos and is erased from 0.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

Engine::AssetRef<Engine::Sprite> CurrencyIcon(const Currency::Managers::CurrencyManager* currencies,
                                              std::int32_t currencyId) {
    const auto* currency = currencies != nullptr ? currencies->FindCurrencyDefinition(currencyId) : nullptr;
    return currency != nullptr ? currency->icon : Engine::AssetRef<Engine::Sprite>{};
}

void ShowPrice(const Currency::Managers::CurrencyManager* currencies,
               Game::UI::Widgets::CurrencyButton* button, const Currency::DataObjects::CurrencyAmount& price,
               bool enabled) {
    if (button == nullptr)
        return;
    button->SetIcon(CurrencyIcon(currencies, price.currencyId));
    button->SetAmount(price.amount);
    button->SetIsEnabled(enabled);
}

void ShowPrice(const Currency::Managers::CurrencyManager* currencies,
               Game::UI::Widgets::UpgradeButton* button, const Currency::DataObjects::CurrencyAmount& price,
               bool enabled) {
    if (button == nullptr)
        return;
    button->SetCurrencyIcon(CurrencyIcon(currencies, price.currencyId));
    button->SetAmount(price.amount);
    button->SetIsEnabled(enabled);
}

}  // namespace Modules::Game::WorkerZone::UI
