#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::Research::DataObjects {

// A bought research; only bought ones have a record, and their level is 1.
struct ResearchData {
    std::int32_t researchId = 0;
    std::int32_t level = 0;

    bool operator==(const ResearchData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("researchId", researchId);
        v("level", level);
    }
};

// The saved researches ("researches").
class ResearchDataCollection
    : public GameState::DataObjects::RecordCollection<ResearchData, &ResearchData::researchId> {
public:
    using RecordCollection::begin;
    using RecordCollection::end;

    bool operator==(const ResearchDataCollection&) const = default;
};

}  // namespace Modules::Game::Research::DataObjects
