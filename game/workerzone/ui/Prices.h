#pragma once

#include <cstdint>
#include <string>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/ui/widgets/UpgradeButton.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::WorkerZone::UI {

// The display form of an amount without the blank it keeps where a number has no thousands suffix, for an
// amount inside a sentence or brackets.
std::string TrimmedAmount(double amount);

// The icon of a currency's definition; none for an unknown currency or without a currency manager.
Engine::AssetRef<Engine::Sprite> CurrencyIcon(const Currency::Managers::CurrencyManager* currencies,
                                              std::int32_t currencyId);

// What every price or reward button of the zone's popups shows: the currency's icon, the amount and whether
// a tap would buy. Nothing without a button.
void ShowPrice(const Currency::Managers::CurrencyManager* currencies,
               Game::UI::Widgets::CurrencyButton* button, const Currency::DataObjects::CurrencyAmount& price,
               bool enabled);
void ShowPrice(const Currency::Managers::CurrencyManager* currencies,
               Game::UI::Widgets::UpgradeButton* button, const Currency::DataObjects::CurrencyAmount& price,
               bool enabled);

}  // namespace Modules::Game::WorkerZone::UI
