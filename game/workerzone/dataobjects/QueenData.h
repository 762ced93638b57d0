#pragma once

#include <cstdint>

namespace Modules::Game::WorkerZone::DataObjects {

// A zone's queen; its id is the zone's id. `experience` is the total earned, never reset by a level-up.
struct QueenData {
    std::int32_t queenId = 0;
    std::int32_t queenType = 0;
    std::int32_t level = 0;
    double experience = 0;

    bool operator==(const QueenData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("queenId", queenId);
        v("queenType", queenType);
        v("level", level);
        v("experience", experience);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
