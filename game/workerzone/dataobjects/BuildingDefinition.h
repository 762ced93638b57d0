#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::DataObjects {

// The costs multipliers of a building type for a given number of buildings of that type; the row at list
// index n is meant for n buildings, so `numBuildings` equals its index.
struct BuildingCostsMultiplier {
    std::int32_t numBuildings = 0;
    double multiplierA = 0;
    double multiplierB = 0;
    double multiplierC = 0;
    double multiplierD = 0;

    bool operator==(const BuildingCostsMultiplier&) const = default;

    template <class V>
    void Visit(V& v) {
        v("numBuildings", numBuildings);
        v("multiplierA", multiplierA);
        v("multiplierB", multiplierB);
        v("multiplierC", multiplierC);
        v("multiplierD", multiplierD);
    }
};

// Base of every building kind that stands in a worker zone: generators, storages, bases and monuments. A
// definition document names its kind in "type" (GeneratorDefinition, StorageDefinition, BaseDefinition,
// MonumentDefinition).
struct BuildingDefinition {
    virtual ~BuildingDefinition() = default;

    std::int32_t buildingType = 0;
    std::string name;  // a localization key
    Engine::AssetRef<Engine::Sprite> thumbnail;
    // Unlocks and upgrades are paid in it; a collected storage also pays out in it.
    std::int32_t currencyIdCosts = 0;
    std::vector<BuildingCostsMultiplier> costsMultipliers;

    // The price of reaching `level`; kinds with a level table read their `costs` column.
    virtual Currency::DataObjects::CurrencyAmount GetCostsByLevel(std::int32_t /*level*/) const {
        return {currencyIdCosts, 0};
    }

    // The row at index `numBuildings`, or nothing outside the list.
    const BuildingCostsMultiplier* FindCostsMultiplier(std::int32_t numBuildings) const {
        if (numBuildings < 0 || numBuildings >= static_cast<std::int32_t>(costsMultipliers.size()))
            return nullptr;
        return &costsMultipliers[static_cast<std::size_t>(numBuildings)];
    }
    // Beyond the ends of the list the first or last row applies; nothing for an empty list.
    const BuildingCostsMultiplier* GetCostsMultiplier(std::int32_t numBuildings) const {
        if (costsMultipliers.empty())
            return nullptr;
        const auto last = static_cast<std::int32_t>(costsMultipliers.size()) - 1;
        return FindCostsMultiplier(numBuildings < 0 ? 0 : (numBuildings > last ? last : numBuildings));
    }
    void ClearCostsMultipliers() { costsMultipliers.clear(); }
    // Refused when the list already has a row at that index.
    void AddCostsMultiplier(BuildingCostsMultiplier row) {
        if (FindCostsMultiplier(row.numBuildings) == nullptr)
            costsMultipliers.push_back(row);
    }

    template <class V>
    void Visit(V& v) {
        v("buildingType", buildingType);
        v("name", name);
        v("thumbnail", thumbnail);
        v("currencyIdCosts", currencyIdCosts);
        v("costsMultipliers", costsMultipliers);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
