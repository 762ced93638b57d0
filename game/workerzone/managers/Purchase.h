#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/managers/QueenManager.h"

namespace Modules::Game::WorkerZone::Managers {

// One step that the player can buy in a zone: a building's unlock or next level, or one more worker. Its
// price and the experience it pays the zone's queen (whose id is the zone's) are taken before anything
// changes, so that they belong to the step being bought.
struct PurchaseStep {
    // The record and definition are there and the step is allowed at the record's level.
    bool offered = false;
    std::int32_t zoneId = -1;
    Currency::DataObjects::CurrencyAmount price;
    double experience = 0;
};

// Offered and affordable.
inline bool CanBuy(const Currency::Managers::CurrencyManager* currencies, const PurchaseStep& step) {
    return step.offered && currencies != nullptr && currencies->HasAmount(step.price);
}

// The purchase rule of every building kind and of the workers: the step is tested again, then its price is
// debited. A debit that the currency manager refuses (a currency without a definition or without a
// balance) buys nothing. Otherwise `apply` changes the record (and, for a building, raises its event) and
// then `payQueen(zoneId, experience)` gives the queen her experience. True when bought.
template <class Apply, class PayQueen>
bool Buy(Currency::Managers::CurrencyManager* currencies, const PurchaseStep& step, Apply&& apply,
         PayQueen&& payQueen) {
    if (!CanBuy(currencies, step) || !currencies->Debit(step.price))
        return false;
    apply();
    payQueen(step.zoneId, step.experience);
    return true;
}

// The usual way of paying: the queen manager, when there is one.
inline auto PayQueen(const Engine::Ref<QueenManager>& queens) {
    return [&queens](std::int32_t zoneId, double experience) {
        if (QueenManager* queen = queens.Get())
            queen->AddExperience(zoneId, experience);
    };
}

}  // namespace Modules::Game::WorkerZone::Managers
