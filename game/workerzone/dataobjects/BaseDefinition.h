/*
 * Gives a building definition a table of experience and price per level; lookups read one column
 * of the matching row, and prices use the currency inherited from BuildingDefinition.
 */
#pragma once

#include <cstdint>

#include "game/common/dataobjects/LevelTable.h"
#include "game/workerzone/dataobjects/BuildingDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects {

struct BaseLevelData {
    std::int32_t level = 0;
    double experience = 0;
    double costs = 0;

    bool operator==(const BaseLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("experience", experience);
        v("costs", costs);
    }
};

// The zone's home building; its level is the level of all the zone's workers.
struct BaseDefinition : BuildingDefinition, Common::DataObjects::LevelTable<BaseLevelData> {
    // A level without a row costs 0: with rows for levels 1 and 2, level 3 still names the
    // currency but with amount 0.
    Currency::DataObjects::CurrencyAmount GetCostsByLevel(std::int32_t level) const override {
        return {currencyIdCosts, Column(level, &BaseLevelData::costs)};
    }
    double GetExperienceByLevel(std::int32_t level) const {
        return Column(level, &BaseLevelData::experience);
    }
    std::int32_t GetMaxLevel() const { return RowCount(); }

    template <class V>
    void Visit(V& v) {
        // Called explicitly because this Visit hides the inherited one; the shared building fields
        // would otherwise be skipped.
        BuildingDefinition::Visit(v);
        v("levels", levels);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
