/*
 * Keeps the currency balances inside the save store's own collection, so a change made here
 * changes the saved data directly. Awake finds the store, then gives each defined currency a
 * balance and brings loaded ones into range; after that Credit and Debit alter them, while
 * GetAmount and HasAmounts only read. Credit and Debit look up the definition first and the
 * balance second, store the new amount, and then raise their own event followed by the change
 * event.
 */
#include "game/currency/managers/CurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/gamestate/GameStateManager.h"

namespace Modules::Game::Currency::Managers {

void CurrencyManager::Awake() {
    // The store has to be fetched first: InitDefaults reaches the balances through gameState_ and
    // returns without doing anything while it is null.
    gameState_ = Framework::Services::ServiceContainer::Get<GameState::Managers::GameStateManager>();
    InitDefaults();
}

DataObjects::CurrencyQuantityCollection* CurrencyManager::currencyQuantityCollection() const {
    return gameState_ ? &gameState_->currencyQuantityCollection() : nullptr;
}

void CurrencyManager::InitDefaults() {
    auto* balances = currencyQuantityCollection();
    const auto* definitions = currencyDefinitions.Get();
    if (balances == nullptr || definitions == nullptr)
        return;
    // Missing balances are added before the range pass below, so a default amount above its cap is
    // cut down too. A currency that already has a balance keeps it, even at 0.
    for (const auto& d : *definitions) {
        if (balances->FindById(d.currencyId) == nullptr)
            balances->Add({d.currencyId, d.defaultAmount});
    }
    // A loaded balance outside what Credit and Debit can leave (below 0, above its cap) is held in range:
    // a balance of -1e308 would never be affordable again, one above the cap never credited.
    std::size_t i = 0;
    for (auto& balance : balances->items) {
        const std::size_t index = i++;
        const auto* definition = definitions->FindById(balance.currencyId);
        // A cap of zero or less becomes the largest double. Passing -1 on as the upper bound would
        // put it below the lower bound 0, which std::clamp does not allow.
        const double cap = definition != nullptr && definition->maxAmount > 0
                               ? definition->maxAmount
                               : std::numeric_limits<double>::max();
        // Infinity and NaN become 0, not the cap. NaN needs the separate test because std::clamp
        // would hand it back unchanged.
        const double held = std::isfinite(balance.amount) ? std::clamp(balance.amount, 0.0, cap) : 0.0;
        if (held == balance.amount)
            continue;
        Engine::Log::Warning("Saved value held in range: currencies items[{0}].amount {1} read as {2}", index,
                             balance.amount, held);
        balance.amount = held;
    }
}

const DataObjects::CurrencyDefinition* CurrencyManager::FindCurrencyDefinition(
    std::int32_t currencyId) const {
    const auto* definitions = currencyDefinitions.Get();
    return definitions != nullptr ? definitions->FindById(currencyId) : nullptr;
}

double CurrencyManager::GetAmount(std::int32_t currencyId) const {
    const auto* balances = currencyQuantityCollection();
    const auto* balance = balances != nullptr ? balances->FindById(currencyId) : nullptr;
    // An unknown id and a missing store both read as 0, so there only a price of 0 or less counts
    // as affordable.
    return balance != nullptr ? balance->amount : 0.0;
}

bool CurrencyManager::HasAmounts(const DataObjects::CurrencyQuantityCollection& costs) const {
    // Each entry is compared with its balance on its own, and an empty list is affordable.
    return std::all_of(costs.begin(), costs.end(), [this](const auto& cost) { return HasAmount(cost); });
}

void CurrencyManager::Credit(std::int32_t currencyId, double amount) {
    const auto* definition = FindCurrencyDefinition(currencyId);
    if (definition == nullptr) {
        Engine::Log::Warning("Invalid currencyId: {0}", currencyId);
        return;
    }
    auto* balances = currencyQuantityCollection();
    auto* balance = balances != nullptr ? balances->FindById(currencyId) : nullptr;
    if (balance == nullptr)
        return;
    const double cap = definition->maxAmount > 0 ? definition->maxAmount : std::numeric_limits<double>::max();
    // A negative amount lowers the balance, but not below 0. Where there is no cap, a sum that
    // overflows to infinity comes back as the largest double.
    balance->amount = std::min(std::max(balance->amount + amount, 0.0), cap);
    // The balance is already stored here, so a handler that calls GetAmount sees the new value.
    onCredit.Raise(Events::CurrencyCreditEvent{currencyId, amount});
    onChange.Raise(Events::CurrencyChangeEvent{currencyId, balance->amount});
}

bool CurrencyManager::Debit(std::int32_t currencyId, double amount) {
    if (FindCurrencyDefinition(currencyId) == nullptr) {
        Engine::Log::Warning("Invalid currencyId: {0}", currencyId);
        return false;
    }
    auto* balances = currencyQuantityCollection();
    auto* balance = balances != nullptr ? balances->FindById(currencyId) : nullptr;
    if (balance == nullptr) {
        Engine::Log::Warning("Currency not initialized: {0}", currencyId);
        return false;
    }
    // Too little money is an ordinary answer, so it is refused without a warning or an event.
    // Testing before subtracting keeps an affordable debit from going below 0.
    if (balance->amount < amount)
        return false;
    balance->amount -= amount;
    onDebit.Raise(Events::CurrencyDebitEvent{currencyId, amount});
    onChange.Raise(Events::CurrencyChangeEvent{currencyId, balance->amount});
    return true;
}

APIARY_REGISTER_COMPONENT(CurrencyManager);

}  // namespace Modules::Game::Currency::Managers
