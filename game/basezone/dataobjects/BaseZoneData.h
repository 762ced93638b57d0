#pragma once

#include <cstdint>

#include "game/basezone/dataobjects/BaseBuildingData.h"
#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::BaseZone::DataObjects {

// The saved state of one base zone: its buildings.
struct BaseZoneData {
    std::int32_t zoneId = 0;
    BaseBuildingDataCollection baseBuildings;

    bool operator==(const BaseZoneData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("baseBuildings", baseBuildings);
    }
};

// The saved base zones ("basezones").
class BaseZoneDataCollection
    : public GameState::DataObjects::RecordCollection<BaseZoneData, &BaseZoneData::zoneId> {
public:
    using RecordCollection::begin;
    using RecordCollection::end;

    bool operator==(const BaseZoneDataCollection&) const = default;
};

}  // namespace Modules::Game::BaseZone::DataObjects
