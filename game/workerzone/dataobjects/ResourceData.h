#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::WorkerZone::DataObjects {

// One field resource lying on a zone's map; `currencyId` chooses its icon.
struct ResourceData {
    std::int32_t resourceId = 0;
    std::int32_t currencyId = 0;
    Engine::Vec2 position;

    bool operator==(const ResourceData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("resourceId", resourceId);
        v("currencyId", currencyId);
        v("position", position);
    }
};

// The field resources of one zone and the Unix time before which no new one appears.
class ResourceDataCollection
    : public GameState::DataObjects::RecordCollection<ResourceData, &ResourceData::resourceId> {
public:
    std::int32_t timeNextSpawn = 0;

    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;
    using RecordCollection::Remove;

    // The largest id present, 0 when empty; a new pickup gets one more.
    std::int32_t GetMaxResourceId() const { return MaxId(); }
    std::int32_t GetAutoIncrementResourceId() const { return GetMaxResourceId() + 1; }

    bool operator==(const ResourceDataCollection&) const = default;

    // The spawn time is written before the list.
    template <class V>
    void Visit(V& v) {
        v("timeNextSpawn", timeNextSpawn);
        v("items", items);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
