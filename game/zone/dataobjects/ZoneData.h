#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::Zone::DataObjects {

// Whether one zone of the world map is unlocked.
struct ZoneData {
    std::int32_t zoneId = 0;
    bool unlocked = false;

    bool operator==(const ZoneData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("unlocked", unlocked);
    }
};

// The saved zones ("zones"), looked up by id only, never iterated.
class ZoneDataCollection : public GameState::DataObjects::RecordCollection<ZoneData, &ZoneData::zoneId> {
public:
    bool operator==(const ZoneDataCollection&) const = default;
};

}  // namespace Modules::Game::Zone::DataObjects
