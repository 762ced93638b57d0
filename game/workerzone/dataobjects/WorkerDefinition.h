#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "engine/data/Template.h"
#include "game/common/dataobjects/LevelTable.h"
#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::DataObjects {

// One worker level; all workers of a zone read it at the zone's highest base level.
struct WorkerLevelData {
    std::int32_t level = 0;
    double idleIncome = 0;  // per second, and the most one visit takes from a generator
    double capacity = 0;    // the most it carries
    float speed = 0;        // world units per second
    double costs = 0;       // not read: workers are priced by their number (WorkerCostsData)
    double experience = 0;  // queen experience for one more worker at this level

    bool operator==(const WorkerLevelData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("idleIncome", idleIncome);
        v("capacity", capacity);
        v("speed", speed);
        v("costs", costs);
        v("experience", experience);
    }
};

// The price of the worker bought while the zone has `numWorkers` workers; the row at index n is for n.
struct WorkerCostsData {
    std::int32_t numWorkers = 0;
    double costs = 0;

    bool operator==(const WorkerCostsData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("numWorkers", numWorkers);
        v("costs", costs);
    }
};

struct WorkerDefinition : Common::DataObjects::LevelTable<WorkerLevelData> {
    // What a worker costs beyond the last row: more than any balance can hold.
    static constexpr double kUnaffordable = std::numeric_limits<double>::max();

    std::int32_t workerType = 0;
    Engine::AssetRef<Engine::Sprite> thumbnail;
    Engine::AssetRef<Engine::Template> workerPrefab;  // the scene object of one worker
    std::int32_t currencyId = 0;  // what its workers carry and deliver, and what they are bought with
    std::vector<WorkerCostsData> costs;

    double GetIdleIncomeByLevel(std::int32_t level) const {
        return Column(level, &WorkerLevelData::idleIncome);
    }
    double GetCapacityByLevel(std::int32_t level) const { return Column(level, &WorkerLevelData::capacity); }
    float GetSpeedByLevel(std::int32_t level) const { return Column(level, &WorkerLevelData::speed); }
    double GetExperienceByLevel(std::int32_t level) const {
        return Column(level, &WorkerLevelData::experience);
    }
    // Authored as levels 1 to N like the base table it follows.
    std::int32_t GetMaxLevel() const { return RowCount(); }

    const WorkerCostsData* FindCosts(std::int32_t numWorkers) const {
        if (numWorkers < 0 || numWorkers >= static_cast<std::int32_t>(costs.size()))
            return nullptr;
        return &costs[static_cast<std::size_t>(numWorkers)];
    }
    // Clamped to the count itself, not the last index: a purchase past the last row is priced out instead
    // of repeating the last price.
    Currency::DataObjects::CurrencyAmount GetCosts(std::int32_t numWorkers) const {
        const auto count = static_cast<std::int32_t>(costs.size());
        const WorkerCostsData* row =
            FindCosts(numWorkers < 0 ? 0 : (numWorkers > count ? count : numWorkers));
        return {currencyId, row != nullptr ? row->costs : kUnaffordable};
    }
    void ClearCosts() { costs.clear(); }
    void AddCosts(WorkerCostsData row) {
        if (FindCosts(row.numWorkers) == nullptr)
            costs.push_back(row);
    }

    template <class V>
    void Visit(V& v) {
        v("workerType", workerType);
        v("thumbnail", thumbnail);
        v("workerPrefab", workerPrefab);
        v("currencyId", currencyId);
        v("levels", levels);
        v("costs", costs);
    }
};

struct WorkerDefinitions {
    std::vector<WorkerDefinition> workerDefinitions;

    const WorkerDefinition* FindByType(std::int32_t workerType) const {
        for (const auto& d : workerDefinitions) {
            if (d.workerType == workerType)
                return &d;
        }
        return nullptr;
    }

    template <class V>
    void Visit(V& v) {
        v("workerDefinitions", workerDefinitions);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
