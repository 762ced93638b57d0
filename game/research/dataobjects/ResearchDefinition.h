#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "game/common/dataobjects/LevelTable.h"
#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::Research::DataObjects {

// A row of a research's level table. A research is bought once, so only the row for level 1 is read.
struct ResearchLevelData {
    std::int32_t level = 0;
    double costs = 0;
    std::int32_t baseBuildingLevel = 0;  // the level the gating building must have

    bool operator==(const ResearchLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("costs", costs);
        v("baseBuildingLevel", baseBuildingLevel);
    }
};

// A one-time purchase that makes content elsewhere available (monuments name the research they need).
struct ResearchDefinition : Common::DataObjects::LevelTable<ResearchLevelData> {
    // The price of a level without a row: more than any balance normally reaches.
    static constexpr double kUnreachableCosts = 2147483647.0;

    std::int32_t researchId = 0;  // unique over all categories
    std::string name;             // a localization key
    // The hint while not bought; it may use {baseBuildingName} and {baseBuildingLevel}.
    std::string note;
    Engine::AssetRef<Engine::Sprite> thumbnail;
    std::int32_t baseBuildingId = 0;  // the base building whose level gates the research
    std::int32_t currencyId = 0;
    std::string textAssetCSV;  // the table's source text, kept for authoring tools

    Currency::DataObjects::CurrencyAmount GetCostsByLevel(std::int32_t level) const {
        const ResearchLevelData* row = FindByLevel(level);
        return {currencyId, row != nullptr ? row->costs : kUnreachableCosts};
    }
    // 1 without a row.
    std::int32_t GetRequiredBaseBuildingLevel(std::int32_t level) const {
        const ResearchLevelData* row = FindByLevel(level);
        return row != nullptr ? row->baseBuildingLevel : 1;
    }

    template <class V>
    void Visit(V& v) {
        v("researchId", researchId);
        v("name", name);
        v("note", note);
        v("thumbnail", thumbnail);
        v("baseBuildingId", baseBuildingId);
        v("currencyId", currencyId);
        v("levels", levels);
        v("textAssetCSV", textAssetCSV);
    }
};

}  // namespace Modules::Game::Research::DataObjects
