#pragma once

#include <cstdint>

#include "game/common/dataobjects/LevelTable.h"
#include "game/workerzone/dataobjects/BuildingDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects {

// One level of a generator; `costs` is the price of reaching it from the level below.
struct GeneratorLevelData {
    std::int32_t level = 0;
    double idleIncome = 0;  // per second while the game is closed, and the base of the booster reward
    double capacity = 0;    // the most goods it holds
    double production = 0;  // goods added per production tick
    double experience = 0;  // queen experience for reaching this level
    double costs = 0;

    bool operator==(const GeneratorLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("idleIncome", idleIncome);
        v("capacity", capacity);
        v("production", production);
        v("experience", experience);
        v("costs", costs);
    }
};

struct GeneratorDefinition : BuildingDefinition, Common::DataObjects::LevelTable<GeneratorLevelData> {
    Currency::DataObjects::CurrencyAmount GetCostsByLevel(std::int32_t level) const override {
        return {currencyIdCosts, Column(level, &GeneratorLevelData::costs)};
    }
    double GetIdleIncomeByLevel(std::int32_t level) const {
        return Column(level, &GeneratorLevelData::idleIncome);
    }
    double GetCapacityByLevel(std::int32_t level) const {
        return Column(level, &GeneratorLevelData::capacity);
    }
    double GetProductionByLevel(std::int32_t level) const {
        return Column(level, &GeneratorLevelData::production);
    }
    double GetExperienceByLevel(std::int32_t level) const {
        return Column(level, &GeneratorLevelData::experience);
    }
    std::int32_t GetMaxLevel() const { return RowCount(); }

    template <class V>
    void Visit(V& v) {
        BuildingDefinition::Visit(v);
        v("levels", levels);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
