/*
 * Stores, by zone id, what a worker zone earned per second when last sampled and what it has
 * pending. The manager writes `production` while the game runs and later multiplies it by the
 * seconds away to fill `idleIncome`. Lookup by id answers null for a zone without a record, which
 * is how the manager chooses between updating and adding.
 */
#pragma once

#include <cstdint>

#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::IdleIncome::DataObjects {

// One worker zone's idle income: its income per second at the last sample and what is waiting to be
// collected.
struct ZoneIdleIncomeData {
    // The collection's key, so it must not change while the record is in the list.
    std::int32_t zoneId = 0;
    Currency::DataObjects::CurrencyAmount production;
    Currency::DataObjects::CurrencyAmount idleIncome;

    bool operator==(const ZoneIdleIncomeData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("production", production);
        v("idleIncome", idleIncome);
    }
};

class ZoneIdleIncomeDataCollection
    : public GameState::DataObjects::RecordCollection<ZoneIdleIncomeData, &ZoneIdleIncomeData::zoneId> {
public:
    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;
    using RecordCollection::Remove;

    ZoneIdleIncomeData* FindByZoneId(std::int32_t zoneId) { return FindById(zoneId); }
    const ZoneIdleIncomeData* FindByZoneId(std::int32_t zoneId) const { return FindById(zoneId); }

    bool operator==(const ZoneIdleIncomeDataCollection&) const = default;
};

}  // namespace Modules::Game::IdleIncome::DataObjects
