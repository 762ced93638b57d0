#pragma once

#include <cstdint>
#include <string>

#include "game/common/dataobjects/LevelTable.h"
#include "game/workerzone/dataobjects/BuildingDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects {

struct MonumentLevelData {
    std::int32_t level = 0;
    double experience = 0;
    double mood = 0;  // the monument's share of the zone's mood total at this level
    double costs = 0;

    bool operator==(const MonumentLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("experience", experience);
        v("mood", mood);
        v("costs", costs);
    }
};

struct MonumentDefinition : BuildingDefinition, Common::DataObjects::LevelTable<MonumentLevelData> {
    std::string bonus;            // a localization key whose text shows the named value `mood`
    std::int32_t researchId = 0;  // the research that lists the monument
    std::int32_t queenLevel = 0;  // the queen level from which it counts as unlocked

    Currency::DataObjects::CurrencyAmount GetCostsByLevel(std::int32_t level) const override {
        return {currencyIdCosts, Column(level, &MonumentLevelData::costs)};
    }
    double GetExperienceByLevel(std::int32_t level) const {
        return Column(level, &MonumentLevelData::experience);
    }
    double GetMoodByLevel(std::int32_t level) const { return Column(level, &MonumentLevelData::mood); }
    std::int32_t GetMaxLevel() const { return RowCount(); }

    template <class V>
    void Visit(V& v) {
        BuildingDefinition::Visit(v);
        v("bonus", bonus);
        v("researchId", researchId);
        v("queenLevel", queenLevel);
        v("levels", levels);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
