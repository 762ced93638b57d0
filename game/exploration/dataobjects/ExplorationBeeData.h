#pragma once

#include <cstdint>
#include <vector>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::Exploration::DataObjects {

// One reward of a trip, drawn when the bee leaves.
struct ExplorationBeeResourceData {
    std::int32_t resourceId = 0;
    std::int32_t amount = 0;

    bool operator==(const ExplorationBeeResourceData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("resourceId", resourceId);
        v("amount", amount);
    }
};

// A bee that is out, or back and waiting to be collected. Times are Unix seconds.
struct ExplorationBeeData {
    std::int32_t explorationBeeId = 0;
    std::int32_t explorationBeeType = 0;
    std::int32_t level = 0;
    std::int32_t accelerators = 0;
    std::int32_t timeStart = 0;
    std::int32_t timeEnd = 0;
    std::vector<ExplorationBeeResourceData> resources;

    bool operator==(const ExplorationBeeData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("explorationBeeId", explorationBeeId);
        v("explorationBeeType", explorationBeeType);
        v("level", level);
        v("accelerators", accelerators);
        v("timeStart", timeStart);
        v("timeEnd", timeEnd);
        v("resources", resources);
    }
};

// The saved bees ("explorations").
class ExplorationBeeDataCollection
    : public GameState::DataObjects::RecordCollection<ExplorationBeeData,
                                                      &ExplorationBeeData::explorationBeeId> {
public:
    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;
    using RecordCollection::Remove;

    // One more than the highest id present; 1 for an empty collection.
    std::int32_t GetNextExplorationBeeId() const { return MaxId() + 1; }

    bool operator==(const ExplorationBeeDataCollection&) const = default;
};

}  // namespace Modules::Game::Exploration::DataObjects
