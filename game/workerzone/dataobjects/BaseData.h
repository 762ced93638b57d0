#pragma once

#include <algorithm>
#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::WorkerZone::DataObjects {

// One base of a worker zone; its level is the level of all the zone's workers.
struct BaseData {
    std::int32_t baseId = 0;
    std::int32_t baseType = 0;
    std::int32_t level = 0;

    bool operator==(const BaseData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("baseId", baseId);
        v("baseType", baseType);
        v("level", level);
    }
};

class BaseDataCollection : public GameState::DataObjects::RecordCollection<BaseData, &BaseData::baseId> {
public:
    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;

    // The highest level among the bases; 0 without any.
    std::int32_t GetMaxLevel() const {
        std::int32_t max = 0;
        for (const auto& e : items) max = std::max(max, e.level);
        return max;
    }

    bool operator==(const BaseDataCollection&) const = default;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
