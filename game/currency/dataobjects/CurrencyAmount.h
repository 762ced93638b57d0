#pragma once

#include <cstdint>

namespace Modules::Game::Currency::DataObjects {

// An amount of one currency, passed by value: costs, rewards, productions, idle incomes.
struct CurrencyAmount {
    std::int32_t currencyId = 0;
    double amount = 0;

    bool operator==(const CurrencyAmount&) const = default;

    template <class V>
    void Visit(V& v) {
        v("currencyId", currencyId);
        v("amount", amount);
    }
};

}  // namespace Modules::Game::Currency::DataObjects
