#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::WorkerZone::DataObjects {

// One worker bee. `load` is what it carries and has not delivered yet; it survives a restart. `zoneId`
// stays 0: the worker belongs to the zone record that holds it.
struct WorkerData {
    std::int32_t workerId = 0;
    std::int32_t zoneId = 0;
    std::int32_t workerType = 0;
    double load = 0;

    bool operator==(const WorkerData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("workerId", workerId);
        v("zoneId", zoneId);
        v("workerType", workerType);
        v("load", load);
    }
};

class WorkerDataCollection
    : public GameState::DataObjects::RecordCollection<WorkerData, &WorkerData::workerId> {
public:
    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;

    bool operator==(const WorkerDataCollection&) const = default;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
