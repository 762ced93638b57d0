#pragma once

#include "engine/data/DefinitionList.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "game/common/dataobjects/LevelTable.h"
#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::BaseZone::DataObjects {

// One row of a base building's level table: what reaching `level` costs and takes. The row for level 1
// describes building it.
struct BaseBuildingLevelData {
    std::int32_t level = 0;
    double costs = 0;
    double finishCosts = 0;  // per minute of construction time left, when finishing early
    float duration = 0;      // seconds

    bool operator==(const BaseBuildingLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("costs", costs);
        v("finishCosts", finishCosts);
        v("duration", duration);
    }
};

// One kind of base building (research building, scout tower, ...) and its level table.
struct BaseBuildingDefinition : Common::DataObjects::LevelTable<BaseBuildingLevelData> {
    // Every accelerator takes this many seconds off a construction, at every level.
    static constexpr std::int32_t kAccelerationDuration = 600;

    std::int32_t baseBuildingType = 0;
    std::string name;  // a localization key
    Engine::AssetRef<Engine::Sprite> thumbnail;
    std::int32_t currencyId = 0;        // of the build and upgrade prices
    std::int32_t currencyIdFinish = 0;  // of finishing early
    std::string textAssetCSV;           // the table's source text, kept for authoring tools

    // The price of reaching `level`; amount 0 without a row.
    Currency::DataObjects::CurrencyAmount GetCosts(std::int32_t level) const;
    // The price of ending `duration` seconds of the construction to `level` at once; without a row the
    // largest double, which no balance reaches.
    Currency::DataObjects::CurrencyAmount GetFinishCosts(std::int32_t level, std::int32_t duration) const;
    std::int32_t GetAccelerationDurationByLevel(std::int32_t /*level*/) const {
        return kAccelerationDuration;
    }
    // The row's duration in whole seconds (cut toward zero), 0 without a row. Logs the row.
    std::int32_t GetUpgradeDurationByLevel(std::int32_t level) const;

    template <class V>
    void Visit(V& v) {
        v("baseBuildingType", baseBuildingType);
        v("name", name);
        v("thumbnail", thumbnail);
        v("currencyId", currencyId);
        v("currencyIdFinish", currencyIdFinish);
        v("levels", levels);
        v("textAssetCSV", textAssetCSV);
    }
};

// Every kind of base building.
struct BaseBuildingDefinitions
    : Engine::DefinitionList<BaseBuildingDefinition, &BaseBuildingDefinition::baseBuildingType> {
    const BaseBuildingDefinition* FindByType(std::int32_t type) const { return Find(type); }
};

}  // namespace Modules::Game::BaseZone::DataObjects
