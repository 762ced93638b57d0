#pragma once

#include <cstdint>
#include <optional>

#include "game/gamestate/dataobjects/OptionalRecord.h"
#include "game/gamestate/dataobjects/RecordCollection.h"
#include "game/workerzone/dataobjects/BaseData.h"
#include "game/workerzone/dataobjects/BoosterData.h"
#include "game/workerzone/dataobjects/GeneratorData.h"
#include "game/workerzone/dataobjects/MonumentData.h"
#include "game/workerzone/dataobjects/QueenData.h"
#include "game/workerzone/dataobjects/ResourceData.h"
#include "game/workerzone/dataobjects/StorageData.h"
#include "game/workerzone/dataobjects/WorkerData.h"
#include "game/workerzone/dataobjects/ZoneMissionData.h"

namespace Modules::Game::WorkerZone::DataObjects {

// The saved state of one worker zone. A new record has its seven collections empty and no queen or
// booster: their managers create those on first use. An absent queen or booster is saved as a record of
// zeros, and every record read from a document has both (zeroed when the document lacks them).
struct WorkerZoneData {
    std::int32_t zoneId = 0;
    double moodTotal = 0;
    BaseDataCollection bases;
    GeneratorDataCollection generators;
    MonumentDataCollection monuments;
    ResourceDataCollection resources;
    StorageDataCollection storages;
    WorkerDataCollection workers;
    ZoneMissionDataCollection missions;
    std::optional<QueenData> queenData;
    std::optional<BoosterData> boosterData;

    bool operator==(const WorkerZoneData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("moodTotal", moodTotal);
        v("bases", bases);
        v("generators", generators);
        v("monuments", monuments);
        v("resources", resources);
        v("storages", storages);
        v("workers", workers);
        v("missions", missions);
        GameState::DataObjects::VisitOptionalRecord(v, "queenData", queenData);
        GameState::DataObjects::VisitOptionalRecord(v, "boosterData", boosterData);
    }
};

// The saved worker zones ("workerzones"), looked up by zone id only, never iterated.
class WorkerZoneDataCollection
    : public GameState::DataObjects::RecordCollection<WorkerZoneData, &WorkerZoneData::zoneId> {
public:
    bool operator==(const WorkerZoneDataCollection&) const = default;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
