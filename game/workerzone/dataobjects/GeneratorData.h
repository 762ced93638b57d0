/*
 * Keeps the state of a zone's generators as plain records in a collection keyed by generatorId,
 * with a Visit that hands each field to a visitor under its name.
 */
#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::WorkerZone::DataObjects {

// One generator; level 0 is locked. `amount` is the goods waiting to be collected.
struct GeneratorData {
    std::int32_t generatorId = 0;
    std::int32_t generatorType = 0;
    std::int32_t level = 0;
    double amount = 0;

    // Compares `amount` exactly, so two records that differ by a rounding error in the goods are
    // unequal.
    bool operator==(const GeneratorData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("generatorId", generatorId);
        v("generatorType", generatorType);
        v("level", level);
        v("amount", amount);
    }
};

class GeneratorDataCollection
    : public GameState::DataObjects::RecordCollection<GeneratorData, &GeneratorData::generatorId> {
public:
    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;

    bool operator==(const GeneratorDataCollection&) const = default;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
