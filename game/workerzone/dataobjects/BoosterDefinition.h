#pragma once

#include "engine/data/DefinitionList.h"

#include <cstdint>
#include <vector>

namespace Modules::Game::WorkerZone::DataObjects {

struct BoosterLevelData {
    std::int32_t level = 0;
    std::int32_t numCharges = 0;
    double booster = 0;  // the reward is this many seconds of the zone's idle income

    bool operator==(const BoosterLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("numCharges", numCharges);
        v("booster", booster);
    }
};

// Read at the booster-technology level, which starts at 0: the rows are levels 0 to N - 1 at list indexes
// 0 to N - 1, and levels beyond either end read the first or last row.
struct BoosterDefinition {
    std::int32_t boosterType = 0;
    std::int32_t rechargeDuration = 3600;  // seconds from the last charge used until the charges refill
    std::int32_t currencyId = 0;           // not read: rewards are paid in the zone's currency
    std::vector<BoosterLevelData> levels;

    // -1 for an empty table.
    std::int32_t GetMaxLevel() const { return static_cast<std::int32_t>(levels.size()) - 1; }

    // By list index first, then by the level column.
    const BoosterLevelData* FindByLevel(std::int32_t level) const {
        if (level >= 0 && level < static_cast<std::int32_t>(levels.size()))
            return &levels[static_cast<std::size_t>(level)];
        for (const auto& row : levels) {
            if (row.level == level)
                return &row;
        }
        return nullptr;
    }
    std::int32_t GetNumChargesByLevel(std::int32_t level) const {
        const BoosterLevelData* row = FindClamped(level);
        return row != nullptr ? row->numCharges : 0;
    }
    double GetBoosterByLevel(std::int32_t level) const {
        const BoosterLevelData* row = FindClamped(level);
        return row != nullptr ? row->booster : 0;
    }

    void Clear() { levels.clear(); }
    void Add(BoosterLevelData row) {
        if (FindByLevel(row.level) == nullptr)
            levels.push_back(row);
    }

    template <class V>
    void Visit(V& v) {
        v("boosterType", boosterType);
        v("rechargeDuration", rechargeDuration);
        v("currencyId", currencyId);
        v("levels", levels);
    }

private:
    // Clamped to [0, MaxLevel]; an empty table (MaxLevel -1) looks up level 0 and finds nothing.
    const BoosterLevelData* FindClamped(std::int32_t level) const {
        const std::int32_t max = GetMaxLevel();
        return FindByLevel(level > max ? max : level < 0 ? 0 : level);
    }
};

struct BoosterDefinitions : Engine::DefinitionList<BoosterDefinition, &BoosterDefinition::boosterType> {
    const BoosterDefinition* FindByType(std::int32_t type) const { return Find(type); }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
