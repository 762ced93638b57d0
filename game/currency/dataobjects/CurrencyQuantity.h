#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::Currency::DataObjects {

// The saved balance of one currency; elsewhere also a cost or reward entry.
struct CurrencyQuantity {
    std::int32_t currencyId = 0;
    double amount = 0;

    bool operator==(const CurrencyQuantity&) const = default;

    template <class V>
    void Visit(V& v) {
        v("currencyId", currencyId);
        v("amount", amount);
    }
};

// The saved balances ("currencies"): at most one per currency id.
class CurrencyQuantityCollection
    : public GameState::DataObjects::RecordCollection<CurrencyQuantity, &CurrencyQuantity::currencyId> {
public:
    using RecordCollection::begin;
    using RecordCollection::end;

    bool operator==(const CurrencyQuantityCollection&) const = default;
};

}  // namespace Modules::Game::Currency::DataObjects
