/*
 * Checks how the definition tables answer for levels they have, lack or already hold. The tests
 * fill definitions row by row and compare their getters with expected numbers. The tables differ
 * at their edges: generator, storage, base and monument lookups give 0 for a missing row, booster
 * levels and costs multipliers fall back to the first or last row, and worker prices beyond the
 * end of the list become unaffordable.
 */
#include "game/common/dataobjects/LevelTable.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/workerzone/dataobjects/BaseDefinition.h"
#include "game/workerzone/dataobjects/BoosterDefinition.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/MonumentDefinition.h"
#include "game/workerzone/dataobjects/QueenDefinition.h"
#include "game/workerzone/dataobjects/StorageDefinition.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects {
namespace {

using Currency::DataObjects::CurrencyAmount;

// Levels 1 to 10; level L produces L, holds 10 L, earns L / 2, pays 5 L experience and costs 100 L.
GeneratorDefinition TenLevelGenerator() {
    GeneratorDefinition g;
    g.buildingType = 11;
    g.currencyIdCosts = 7;
    // Values go in field order: level, idle income, capacity, production, experience, costs. Level
    // 7 becomes 7, 3.5, 70, 7, 35, 700.
    for (int l = 1; l <= 10; ++l) g.Add({l, l / 2.0, 10.0 * l, 1.0 * l, 5.0 * l, 100.0 * l});
    return g;
}

TEST(LevelTable, GeneratorRowsAreFoundByExactLevelAndMissingRowsReadZero) {
    const GeneratorDefinition g = TenLevelGenerator();
    EXPECT_EQ(g.GetMaxLevel(), 10);
    struct Case {
        int level;
        double production, capacity, idleIncome, experience, costs;
    };
    // The case fields start with production, unlike the rows. Levels 0, 11 and -1 lie outside the
    // table on both sides and expect 0 in every column.
    for (const Case& c :
         {Case{1, 1, 10, 0.5, 5, 100}, Case{7, 7, 70, 3.5, 35, 700}, Case{10, 10, 100, 5, 50, 1000},
          Case{0, 0, 0, 0, 0, 0}, Case{11, 0, 0, 0, 0, 0}, Case{-1, 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(g.GetProductionByLevel(c.level), c.production);
        EXPECT_EQ(g.GetCapacityByLevel(c.level), c.capacity);
        EXPECT_EQ(g.GetIdleIncomeByLevel(c.level), c.idleIncome);
        EXPECT_EQ(g.GetExperienceByLevel(c.level), c.experience);
        // A missing row still prices in the definition's currency.
        EXPECT_EQ(g.GetCostsByLevel(c.level), (CurrencyAmount{7, c.costs}));
        // Production equals the level in this table, so it is non-zero exactly for the cases that
        // have a row and can serve as the sign that one exists.
        EXPECT_EQ(g.FindByLevel(c.level) != nullptr, c.production != 0);
    }
}

TEST(LevelTable, AddingALevelThatHasARowLeavesTheTableUnchanged) {
    GeneratorDefinition g = TenLevelGenerator();
    // A second row for level 3 is dropped, not merged or put in its place: ten rows stay and
    // production remains 3.
    g.Add({3, 99, 99, 99, 99, 99});
    EXPECT_EQ(g.levels.size(), 10u);
    EXPECT_EQ(g.GetProductionByLevel(3), 3);
    g.Clear();
    EXPECT_EQ(g.GetMaxLevel(), 0);
    EXPECT_EQ(g.FindByLevel(1), nullptr);
}

TEST(LevelTable, StorageBaseAndMonumentColumns) {
    StorageDefinition s;
    s.currencyIdCosts = 2;
    s.Add({1, 100, 0.25, 30, 0});
    s.Add({2, 250, 0.5, 45, 400});
    EXPECT_EQ(s.GetMaxLevel(), 2);
    EXPECT_EQ(s.GetCapacityByLevel(2), 250);
    EXPECT_EQ(s.GetBonusByLevel(1), 0.25);
    EXPECT_EQ(s.GetExperienceByLevel(2), 45);
    EXPECT_EQ(s.GetCostsByLevel(2), (CurrencyAmount{2, 400}));
    EXPECT_EQ(s.GetBonusByLevel(3), 0);

    BaseDefinition b;
    b.currencyIdCosts = 1;
    b.Add({1, 0, 0});
    b.Add({2, 40, 250});
    EXPECT_EQ(b.GetMaxLevel(), 2);
    EXPECT_EQ(b.GetExperienceByLevel(2), 40);
    EXPECT_EQ(b.GetCostsByLevel(3), (CurrencyAmount{1, 0}));

    MonumentDefinition m;
    m.currencyIdCosts = 3;
    m.Add({1, 50, 60, 800});
    m.Add({2, 90, 140, 2400});
    EXPECT_EQ(m.GetMaxLevel(), 2);
    EXPECT_EQ(m.GetMoodByLevel(2), 140);
    EXPECT_EQ(m.GetMoodByLevel(0), 0);  // an empty site adds no mood
    EXPECT_EQ(m.GetExperienceByLevel(1), 50);
    EXPECT_EQ(m.GetCostsByLevel(1), (CurrencyAmount{3, 800}));
}

TEST(LevelTable, TheBaseBuildingKindHasNoPrices) {
    BuildingDefinition plain;
    plain.currencyIdCosts = 4;
    EXPECT_EQ(plain.GetCostsByLevel(1), (CurrencyAmount{4, 0}));
}

TEST(LevelTable, QueenTopLevelAndCapComeFromTheLastRow) {
    QueenDefinition q;
    q.currencyIdReward = 5;
    q.Add({1, 100, 50});
    q.Add({2, 300, 120});
    // Three rows but a top level of 12: the maximum is read from the last row's level, not from
    // the row count, and the experience cap is that row's 5000.
    q.Add({12, 5000, 900});  // levels 3 to 11 missing
    EXPECT_EQ(q.GetMaxLevel(), 12);
    EXPECT_EQ(q.GetMaxExperience(), 5000);
    EXPECT_EQ(q.GetExperienceByLevel(2), 300);
    EXPECT_EQ(q.GetExperienceByLevel(5), 0);
    EXPECT_EQ(q.GetRewardByLevel(1), (CurrencyAmount{5, 50}));
    EXPECT_EQ(q.GetRewardByLevel(4), (CurrencyAmount{5, 0}));

    const QueenDefinition empty;
    EXPECT_EQ(empty.GetMaxLevel(), 0);
    EXPECT_EQ(empty.GetMaxExperience(), 0);
}

TEST(LevelTable, BoosterLevelsAreListIndexesClampedToTheTable) {
    BoosterDefinition b;
    b.Add({0, 3, 60});
    b.Add({1, 4, 90});
    b.Add({2, 5, 120});
    EXPECT_EQ(b.GetMaxLevel(), 2);
    struct Case {
        int level, charges;
        double booster;
    };
    // Level 7 is clamped to index 2 and -3 to index 0, so they read the last and the first row.
    for (const Case& c :
         {Case{0, 3, 60}, Case{1, 4, 90}, Case{2, 5, 120}, Case{7, 5, 120}, Case{-3, 3, 60}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(b.GetNumChargesByLevel(c.level), c.charges);
        EXPECT_EQ(b.GetBoosterByLevel(c.level), c.booster);
    }
    EXPECT_EQ(BoosterDefinition{}.rechargeDuration, 3600);

    const BoosterDefinition empty;
    EXPECT_EQ(empty.GetMaxLevel(), -1);
    // The top level is -1 here, so level 0 is clamped to -1 and level -1 to 0; neither finds a
    // row, and both getters return 0.
    for (int level : {-1, 0, 1, 5}) {
        EXPECT_EQ(empty.GetNumChargesByLevel(level), 0);
        EXPECT_EQ(empty.GetBoosterByLevel(level), 0);
    }
}

TEST(LevelTable, BoosterRowsOutsideTheListAreFoundByTheirLevelColumn) {
    BoosterDefinition b;
    // Index 2 holds the row for level 9. Asking for 2 hits it by index, asking for 9 misses the
    // index range and finds it in the level column, and 4 matches neither.
    b.levels = {{0, 1, 10}, {1, 2, 20}, {9, 3, 30}};
    EXPECT_EQ(b.FindByLevel(2)->numCharges, 3);  // by index
    EXPECT_EQ(b.FindByLevel(9)->numCharges, 3);  // by level
    EXPECT_EQ(b.FindByLevel(4), nullptr);
}

TEST(LevelTable, WorkerLevelsAndTheCostOfEachNextWorker) {
    WorkerDefinition w;
    w.currencyId = 9;
    w.Add({1, 20, 50, 0.5f, 0, 10});
    w.Add({2, 30, 70, 12.5f, 0, 15});
    EXPECT_EQ(w.GetIdleIncomeByLevel(1), 20);
    EXPECT_EQ(w.GetCapacityByLevel(2), 70);
    EXPECT_EQ(w.GetSpeedByLevel(2), 12.5f);
    EXPECT_EQ(w.GetSpeedByLevel(3), 0.0f);
    EXPECT_EQ(w.GetExperienceByLevel(1), 10);

    // Index n is the price of the next worker when n are owned: 100 for the first, 500 with 4
    // owned.
    for (int n = 0; n < 5; ++n) w.AddCosts({n, 100.0 * (n + 1)});
    w.AddCosts({2, 1});  // index 2 is taken
    const double unaffordable = 1.7976931348623157e308;
    ASSERT_EQ(WorkerDefinition::kUnaffordable, unaffordable);
    struct Case {
        int numWorkers;
        double price;
    };
    // A negative count reads the first row, but a count past the end gets the largest finite
    // double instead of the last price.
    for (const Case& c :
         {Case{0, 100}, Case{4, 500}, Case{-1, 100}, Case{5, unaffordable}, Case{50, unaffordable}}) {
        SCOPED_TRACE(c.numWorkers);
        EXPECT_EQ(w.GetCosts(c.numWorkers), (CurrencyAmount{9, c.price}));
    }
    EXPECT_EQ(w.FindCosts(5), nullptr);
    EXPECT_EQ(WorkerDefinition{}.GetCosts(0).amount, unaffordable);
}

TEST(LevelTable, CostsMultipliersClampToTheListAndNeverRepeatAnIndex) {
    BuildingDefinition d;
    EXPECT_EQ(d.GetCostsMultiplier(0), nullptr);
    for (int n = 0; n < 4; ++n) d.AddCostsMultiplier({n, 10.0 * n, 1.0 * n, 0, 0});
    // Refused because index 1 exists; the list stays at four rows, and index 2 still reads
    // multiplier A as 10 * 2 = 20.
    d.AddCostsMultiplier({1, 999, 999, 0, 0});
    ASSERT_EQ(d.costsMultipliers.size(), 4u);
    // 99 clamps to the last index, 3, and -5 to 0, while FindCostsMultiplier returns null outside
    // the list.
    EXPECT_EQ(d.GetCostsMultiplier(99)->numBuildings, 3);
    EXPECT_EQ(d.GetCostsMultiplier(-5)->numBuildings, 0);
    EXPECT_EQ(d.GetCostsMultiplier(2)->multiplierA, 20);
    EXPECT_EQ(d.FindCostsMultiplier(4), nullptr);
    EXPECT_EQ(d.FindCostsMultiplier(-1), nullptr);
    d.ClearCostsMultipliers();
    EXPECT_EQ(d.GetCostsMultiplier(0), nullptr);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::DataObjects
