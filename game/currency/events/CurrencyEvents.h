#pragma once

#include <cstdint>

namespace Modules::Game::Currency::Events {

// The new balance.
struct CurrencyChangeEvent {
    std::int32_t currencyId;
    double amount;
};

// The amount asked to be credited, before the cap.
struct CurrencyCreditEvent {
    std::int32_t currencyId;
    double amount;
};

struct CurrencyDebitEvent {
    std::int32_t currencyId;
    double amount;
};

}  // namespace Modules::Game::Currency::Events
