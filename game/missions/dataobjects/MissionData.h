#pragma once

#include <cstdint>

#include "game/gamestate/dataobjects/RecordCollection.h"

namespace Modules::Game::Missions::DataObjects {

// One timed global mission. Times are Unix seconds; `reward` is in the definition's reward currency.
struct MissionData {
    std::int32_t missionId = 0;
    std::int32_t missionType = 0;
    std::int32_t timeStart = 0;
    std::int32_t timeEnd = 0;
    std::int32_t amount = 0;
    std::int32_t amountRequired = 0;
    double reward = 0;
    bool collected = false;

    bool operator==(const MissionData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("missionId", missionId);
        v("missionType", missionType);
        v("timeStart", timeStart);
        v("timeEnd", timeEnd);
        v("amount", amount);
        v("amountRequired", amountRequired);
        v("reward", reward);
        v("collected", collected);
    }
};

// The saved global missions ("missions"): at most one per id and one per mission kind.
class MissionDataCollection
    : public GameState::DataObjects::RecordCollection<MissionData, &MissionData::missionId> {
public:
    // The last mission id handed out; 0 in a new game.
    std::int32_t missionIdAutoIncrement = 0;

    using RecordCollection::begin;
    using RecordCollection::Count;
    using RecordCollection::end;
    using RecordCollection::Remove;

    // Refused also when a mission of the same kind is present.
    MissionData* Add(MissionData record) {
        if (FindByType(record.missionType) != nullptr)
            return nullptr;
        return RecordCollection::Add(std::move(record));
    }

    // Removes every record for which `predicate` holds; how many went.
    template <class Predicate>
    requires std::predicate<Predicate&, const MissionData&>
    int Remove(Predicate predicate) { return static_cast<int>(items.remove_if(predicate)); }

    MissionData* FindByType(std::int32_t missionType) {
        for (auto& e : items) {
            if (e.missionType == missionType)
                return &e;
        }
        return nullptr;
    }
    const MissionData* FindByType(std::int32_t missionType) const {
        return const_cast<MissionDataCollection&>(*this).FindByType(missionType);
    }

    // Hands out the next id: the first is 1.
    std::int32_t GetNextMissionId() { return ++missionIdAutoIncrement; }

    bool operator==(const MissionDataCollection&) const = default;

    template <class V>
    void Visit(V& v) {
        v("items", items);
        v("missionIdAutoIncrement", missionIdAutoIncrement);
    }
};

}  // namespace Modules::Game::Missions::DataObjects
