#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/currency/dataobjects/CurrencyDefinitions.h"
#include "game/currency/dataobjects/CurrencyQuantity.h"
#include "game/currency/events/CurrencyEvents.h"

namespace Modules::Game::GameState::Managers {
class GameStateManager;
}

namespace Modules::Game::Currency::Managers {

// The rules for changing a balance: credits clamp to the currency's cap and never go below zero, debits
// happen only when affordable. Balances live in the save store's "currencies" document and are edited in
// place.
class CurrencyManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::CurrencyDefinitions> currencyDefinitions;

    Engine::Event<Events::CurrencyChangeEvent> onChange;
    Engine::Event<Events::CurrencyCreditEvent> onCredit;
    Engine::Event<Events::CurrencyDebitEvent> onDebit;

    void Awake() override;

    void InitDefaults();
    const DataObjects::CurrencyDefinition* FindCurrencyDefinition(std::int32_t currencyId) const;
    double GetAmount(std::int32_t currencyId) const;
    bool HasAmount(std::int32_t currencyId, double amount) const { return amount <= GetAmount(currencyId); }
    bool HasAmount(const DataObjects::CurrencyQuantity& q) const { return HasAmount(q.currencyId, q.amount); }
    bool HasAmount(const DataObjects::CurrencyAmount& a) const { return HasAmount(a.currencyId, a.amount); }
    bool HasAmounts(const DataObjects::CurrencyQuantityCollection& costs) const;
    void Credit(std::int32_t currencyId, double amount);
    void Credit(const DataObjects::CurrencyQuantity& q) { Credit(q.currencyId, q.amount); }
    void Credit(const DataObjects::CurrencyAmount& a) { Credit(a.currencyId, a.amount); }
    // True when the amount was taken. A purchase whose debit is refused (no definition, no balance, too
    // little) buys nothing, so the answer must be read.
    [[nodiscard]] bool Debit(std::int32_t currencyId, double amount);
    [[nodiscard]] bool Debit(const DataObjects::CurrencyQuantity& q) { return Debit(q.currencyId, q.amount); }
    [[nodiscard]] bool Debit(const DataObjects::CurrencyAmount& a) { return Debit(a.currencyId, a.amount); }

    // The save store's live balances; null without a save store.
    DataObjects::CurrencyQuantityCollection* currencyQuantityCollection() const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("currencyDefinitions", currencyDefinitions);
    }

private:
    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
};

}  // namespace Modules::Game::Currency::Managers
