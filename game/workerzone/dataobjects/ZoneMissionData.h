#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::WorkerZone::DataObjects {

// The progress of the zone mission that is running; removed when `value` reaches `valueRequired`.
struct ZoneMissionData {
    std::int32_t zoneMissionId = 0;
    std::int32_t value = 0;
    std::int32_t valueRequired = 0;

    bool operator==(const ZoneMissionData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("zoneMissionId", zoneMissionId);
        v("value", value);
        v("valueRequired", valueRequired);
    }
};

// A zone's mission chain. `currentZoneMissionId` names the mission last started (-1: none yet); once that
// mission completes its record is gone while the id stays, which tells that the next one may start.
class ZoneMissionDataCollection
    : public GameState::DataObjects::RecordCollection<ZoneMissionData, &ZoneMissionData::zoneMissionId> {
public:
    std::int32_t currentZoneMissionId = -1;

    using RecordCollection::begin;
    using RecordCollection::end;
    using RecordCollection::Remove;

    bool operator==(const ZoneMissionDataCollection&) const = default;

    template <class V>
    void Visit(V& v) {
        v("items", items);
        v("currentZoneMissionId", currentZoneMissionId);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
