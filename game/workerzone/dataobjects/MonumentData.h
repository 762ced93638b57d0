/*
 * Keeps a zone's monuments as plain records, collected by monumentId, and passes each field with
 * its name to a visitor.
 */
#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::WorkerZone::DataObjects {

// One monument; level 0 is the empty site.
struct MonumentData {
    std::int32_t monumentId = 0;
    std::int32_t monumentType = 0;
    std::int32_t level = 0;

    bool operator==(const MonumentData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("monumentId", monumentId);
        v("monumentType", monumentType);
        v("level", level);
    }
};

// Keyed by monumentId; monumentType is an ordinary field, so the key does not stop two monuments
// from having the same type.
class MonumentDataCollection
    : public GameState::DataObjects::RecordCollection<MonumentData, &MonumentData::monumentId> {
public:
    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;

    bool operator==(const MonumentDataCollection&) const = default;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
