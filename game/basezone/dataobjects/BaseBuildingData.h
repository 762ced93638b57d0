#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::BaseZone::DataObjects {

// One building of a base zone. `timeStart` and `timeEnd` (Unix seconds) are both 0 while no construction
// runs; an accelerator moves both back by the same amount.
struct BaseBuildingData {
    std::int32_t baseBuildingId = 0;
    std::int32_t baseBuildingType = 0;
    std::int32_t level = 0;
    std::int32_t accelerators = 0;
    std::int32_t timeStart = 0;
    std::int32_t timeEnd = 0;

    bool operator==(const BaseBuildingData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("baseBuildingId", baseBuildingId);
        v("baseBuildingType", baseBuildingType);
        v("level", level);
        v("accelerators", accelerators);
        v("timeStart", timeStart);
        v("timeEnd", timeEnd);
    }
};

class BaseBuildingDataCollection
    : public GameState::DataObjects::RecordCollection<BaseBuildingData, &BaseBuildingData::baseBuildingId> {
public:
    using RecordCollection::begin;
    using RecordCollection::end;

    bool operator==(const BaseBuildingDataCollection&) const = default;
};

}  // namespace Modules::Game::BaseZone::DataObjects
