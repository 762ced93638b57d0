/*
 * Defines the saved record of a storage and the collection that a WorkerZoneData keeps under
 * "storages". A record holds what changes in play, while prices and capacities come from the
 * StorageDefinition tables.
 */
#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::WorkerZone::DataObjects {

// One storage; level 0 is locked. `zoneId` stays 0: the zone is found from the storage id.
struct StorageData {
    std::int32_t storageId = 0;
    std::int32_t zoneId = 0;
    std::int32_t storageType = 0;
    std::int32_t level = 0;
    double amount = 0;

    bool operator==(const StorageData&) const = default;

    // The strings name the fields in the save, so renaming a member should leave its string as it
    // is.
    template <class V>
    void Visit(V& v) {
        v("storageId", storageId);
        v("zoneId", zoneId);
        v("storageType", storageType);
        v("level", level);
        v("amount", amount);
    }
};

class StorageDataCollection
    : public GameState::DataObjects::RecordCollection<StorageData, &StorageData::storageId> {
public:
    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;

    bool operator==(const StorageDataCollection&) const = default;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
