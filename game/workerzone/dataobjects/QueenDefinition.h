#pragma once

#include "engine/data/DefinitionList.h"

#include <cstdint>
#include <vector>

#include "game/common/dataobjects/LevelTable.h"
#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::DataObjects {

struct QueenLevelData {
    std::int32_t level = 0;
    double experience = 0;  // the total experience needed to reach this level
    double reward = 0;      // paid on reaching it

    bool operator==(const QueenLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("experience", experience);
        v("reward", reward);
    }
};

// Rows are authored in ascending level order: the last row is the top level and the experience cap.
struct QueenDefinition : Common::DataObjects::LevelTable<QueenLevelData> {
    std::int32_t queenType = 0;
    std::int32_t currencyIdReward = 0;

    double GetExperienceByLevel(std::int32_t level) const {
        return Column(level, &QueenLevelData::experience);
    }
    Currency::DataObjects::CurrencyAmount GetRewardByLevel(std::int32_t level) const {
        return {currencyIdReward, Column(level, &QueenLevelData::reward)};
    }
    std::int32_t GetMaxLevel() const { return levels.empty() ? 0 : levels.back().level; }
    double GetMaxExperience() const { return levels.empty() ? 0 : levels.back().experience; }

    template <class V>
    void Visit(V& v) {
        v("queenType", queenType);
        v("currencyIdReward", currencyIdReward);
        v("levels", levels);
    }
};

struct QueenDefinitions : Engine::DefinitionList<QueenDefinition, &QueenDefinition::queenType> {
    const QueenDefinition* FindByType(std::int32_t type) const { return Find(type); }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
