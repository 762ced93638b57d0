/*
 * Describes a kind of storage as a table of levels on top of the fields shared by buildings. The
 * getters each read one column of the row for a level, and the player's current level and amount
 * live in StorageData instead.
 */
#pragma once

#include <cstdint>

#include "game/common/dataobjects/LevelTable.h"
#include "game/workerzone/dataobjects/BuildingDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects {

struct StorageLevelData {
    std::int32_t level = 0;
    double capacity = 0;  // the most currency it holds
    double bonus = 0;     // added to every charge: 0.5 adds half again
    double experience = 0;
    double costs = 0;

    bool operator==(const StorageLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("capacity", capacity);
        v("bonus", bonus);
        v("experience", experience);
        v("costs", costs);
    }
};

struct StorageDefinition : BuildingDefinition, Common::DataObjects::LevelTable<StorageLevelData> {
    // Overrides the building's virtual, so code holding a BuildingDefinition gets this table's
    // price, paired with the inherited currencyIdCosts.
    Currency::DataObjects::CurrencyAmount GetCostsByLevel(std::int32_t level) const override {
        return {currencyIdCosts, Column(level, &StorageLevelData::costs)};
    }
    double GetCapacityByLevel(std::int32_t level) const { return Column(level, &StorageLevelData::capacity); }
    double GetBonusByLevel(std::int32_t level) const { return Column(level, &StorageLevelData::bonus); }
    double GetExperienceByLevel(std::int32_t level) const {
        return Column(level, &StorageLevelData::experience);
    }
    // The row count stands for the top level, which holds while rows are authored as levels 1 to N
    // without gaps: rows 1, 2 and 4 would give 3.
    std::int32_t GetMaxLevel() const { return RowCount(); }

    template <class V>
    void Visit(V& v) {
        // This Visit hides the inherited one, so the shared building fields must be visited
        // explicitly.
        BuildingDefinition::Visit(v);
        v("levels", levels);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
