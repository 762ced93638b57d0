#pragma once

#include "engine/data/DefinitionList.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/common/dataobjects/LevelTable.h"
#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::Exploration::DataObjects {

// A row of an exploration bee's level table; the level is the scout tower's level when the bee is sent.
struct ExplorationBeeLevelData {
    std::int32_t level = 0;
    double costs = 0;           // the sending price
    std::int32_t duration = 0;  // trip length in seconds
    double finishCosts = 0;     // per minute of trip left, when finishing early

    bool operator==(const ExplorationBeeLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("costs", costs);
        v("duration", duration);
        v("finishCosts", finishCosts);
    }
};

// A kind of exploration bee and its level table.
struct ExplorationBeeDefinition : Common::DataObjects::LevelTable<ExplorationBeeLevelData> {
    // Every accelerator takes this many seconds off a trip, at every level.
    static constexpr std::int32_t kAccelerationDuration = 600;

    std::int32_t explorationBeeType = 0;
    std::int32_t currencyId = 0;        // of the sending price
    std::int32_t currencyIdFinish = 0;  // of finishing early
    std::string textAssetCSV;           // the table's source text, kept for authoring tools

    // (0, 0) without a row.
    Currency::DataObjects::CurrencyAmount GetCostsByLevel(std::int32_t level) const {
        const ExplorationBeeLevelData* row = FindByLevel(level);
        return row != nullptr ? Currency::DataObjects::CurrencyAmount{currencyId, row->costs}
                              : Currency::DataObjects::CurrencyAmount{};
    }
    // The price of ending `duration` seconds of the trip at once; the largest double without a row.
    Currency::DataObjects::CurrencyAmount GetFinishCosts(std::int32_t level, std::int32_t duration) const {
        const ExplorationBeeLevelData* row = FindByLevel(level);
        if (row == nullptr)
            return {currencyIdFinish, std::numeric_limits<double>::max()};
        return {currencyIdFinish, row->finishCosts * duration / 60.0};
    }
    std::int32_t GetDurationByLevel(std::int32_t level) const {
        const ExplorationBeeLevelData* row = FindByLevel(level);
        return row != nullptr ? row->duration : 0;
    }
    std::int32_t GetAccelerationDurationByLevel(std::int32_t /*level*/) const {
        return kAccelerationDuration;
    }
    // The level of the last row; 0 for an empty table.
    std::int32_t GetMaxLevel() const { return levels.empty() ? 0 : levels.back().level; }

    template <class V>
    void Visit(V& v) {
        v("explorationBeeType", explorationBeeType);
        v("currencyId", currencyId);
        v("currencyIdFinish", currencyIdFinish);
        v("levels", levels);
        v("textAssetCSV", textAssetCSV);
    }
};

// Every kind of exploration bee; the scout tower sends the first.
struct ExplorationBeeDefinitions
    : Engine::DefinitionList<ExplorationBeeDefinition, &ExplorationBeeDefinition::explorationBeeType> {
    const ExplorationBeeDefinition* FindByType(std::int32_t type) const { return Find(type); }
};

}  // namespace Modules::Game::Exploration::DataObjects
