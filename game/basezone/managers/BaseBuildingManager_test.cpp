#include "game/basezone/managers/BaseBuildingManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/basezone/testing/BaseZoneWorld.h"

namespace Modules::Game::BaseZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;

constexpr int kResearch = 501;  // type 1: level 1 costs 100 honey, 900 s, 2 jelly a minute
constexpr int kTower = 502;     // type 2: level 1 costs 50 honey, 600 s
constexpr int kLab = 503;       // type 3: level 1 costs 5000 honey
constexpr int kHut = 701;       // zone 7, type 4: 10 honey, 60 s

class BaseBuildingManagerTest : public ::testing::Test {
protected:
    BaseBuildingManagerTest() {
        world.StartServices();
        buildings = world.buildings;
        auto record = [this](const char* what) {
            return [this, what](const auto& e) {
                events.push_back(std::string(what) + " " + std::to_string(e.baseBuildingId));
            };
        };
        buildings->onUpgradeBaseBuilding.Add(record("upgrade"), &listening);
        buildings->onAccelerateBaseBuilding.Add(record("accelerate"), &listening);
        buildings->onFinishBaseBuilding.Add(record("finish"), &listening);
        buildings->onCompleteBaseBuilding.Add(record("complete"), &listening);
        buildings->onChangeBaseBuilding.Add(record("change"), &listening);
    }

    DataObjects::BaseBuildingData& Record(int id) { return *buildings->FindBaseBuildingData(id); }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    Testing::BaseZoneWorld world;
    BaseBuildingManager* buildings = nullptr;
    std::vector<std::string> events;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(BaseBuildingManagerTest, AConstructionIsPaidRunsOnTheClockWaitsAndIsCollectedIntoTheNextLevel) {
    const std::int32_t start = world.Now();
    ASSERT_TRUE(buildings->CanUpgradeBaseBuilding(kResearch));
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeCosts(kResearch), (CurrencyAmount{1, 100}));
    buildings->StartBuildingUpgrade(kResearch);

    EXPECT_EQ(world.Honey(), 900);
    EXPECT_EQ(Record(kResearch).timeStart, start);
    EXPECT_EQ(Record(kResearch).timeEnd, start + 900);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"upgrade 501", "change 501"}));
    EXPECT_TRUE(buildings->IsUpgradeInProgress(kResearch));
    EXPECT_TRUE(buildings->IsAnyUpgradeInProgress(1));
    EXPECT_FALSE(buildings->IsBaseBuildingUpgradeComplete(kResearch));
    EXPECT_FALSE(buildings->IsBuildingUnlocked(kResearch));
    buildings->CompleteBaseBuildingUpgrade(kResearch);  // too early: nothing happens
    EXPECT_TRUE(TakeEvents().empty());

    // The time runs out: nothing completes by itself.
    world.Advance(901);
    EXPECT_FALSE(buildings->IsUpgradeInProgress(kResearch));
    EXPECT_TRUE(buildings->IsBaseBuildingUpgradeComplete(kResearch));
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kResearch), 0);
    world.Advance(86400);
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kResearch), 0);

    buildings->CompleteBaseBuildingUpgrade(kResearch);
    EXPECT_EQ(Record(kResearch).level, 1);
    EXPECT_EQ(Record(kResearch).timeStart, 0);
    EXPECT_EQ(Record(kResearch).timeEnd, 0);
    EXPECT_TRUE(buildings->IsBuildingUnlocked(kResearch));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"change 501", "complete 501"}));
    buildings->CompleteBaseBuildingUpgrade(kResearch);  // collected once only
    EXPECT_EQ(Record(kResearch).level, 1);

    // The next level reads the next row; its float duration is cut to whole seconds.
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeCosts(kResearch), (CurrencyAmount{1, 400}));
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeDuration(kResearch), 1800);
}

TEST_F(BaseBuildingManagerTest, OneConstructionAtATimePerBaseZone) {
    buildings->StartBuildingUpgrade(kResearch);
    EXPECT_FALSE(buildings->CanUpgradeBaseBuilding(kTower));  // affordable, but the zone is busy
    buildings->StartBuildingUpgrade(kTower);
    EXPECT_EQ(Record(kTower).timeStart, 0);
    EXPECT_EQ(world.Honey(), 900);
    EXPECT_FALSE(buildings->CanUpgradeBaseBuilding(kResearch));  // nor a second one of the same building

    // Another base zone builds on its own.
    EXPECT_TRUE(buildings->CanUpgradeBaseBuilding(kHut));
    buildings->StartBuildingUpgrade(kHut);
    EXPECT_TRUE(buildings->IsUpgradeInProgress(kHut));

    // A construction waiting for collection blocks the others no longer, but itself until it is collected:
    // starting over it would lose the level already paid for.
    world.Advance(901);
    EXPECT_TRUE(buildings->CanUpgradeBaseBuilding(kTower));
    EXPECT_FALSE(buildings->CanUpgradeBaseBuilding(kResearch));
    buildings->StartBuildingUpgrade(kResearch);
    EXPECT_EQ(world.Honey(), 890);  // 1000 - 100 - 10: nothing paid again
    buildings->CompleteBaseBuildingUpgrade(kResearch);
    EXPECT_TRUE(buildings->CanUpgradeBaseBuilding(kResearch));
}

TEST_F(BaseBuildingManagerTest, WithoutEnoughCurrencyNothingStarts) {
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeCosts(kLab), (CurrencyAmount{1, 5000}));
    EXPECT_FALSE(buildings->CanUpgradeBaseBuilding(kLab));
    buildings->StartBuildingUpgrade(kLab);
    EXPECT_EQ(Record(kLab), (DataObjects::BaseBuildingData{kLab, 3, 0, 0, 0, 0}));
    EXPECT_EQ(world.Honey(), 1000);
    EXPECT_TRUE(events.empty());
}

TEST(BaseBuildingAcceleration, AnAcceleratorMovesBothEndsBackTenMinutes) {
    struct Case {
        int secondsLeft;  // of the 900 s construction, when the accelerator is spent
        bool running;
        bool complete;
        bool canAccelerateAgain;
    };
    // With ten minutes left or less the construction is over at once; at exactly ten it ends this second.
    const Case cases[] = {{900, true, false, true},
                          {601, true, false, true},
                          {600, true, true, false},
                          {300, false, true, false},
                          {1, false, true, false}};
    for (const Case& c : cases) {
        Testing::BaseZoneWorld world;
        world.StartServices();
        BaseBuildingManager& manager = *world.buildings;
        manager.AddAccelerator(kResearch, 2);
        manager.StartBuildingUpgrade(kResearch);
        const auto& record = *manager.FindBaseBuildingData(kResearch);
        const std::int32_t start = record.timeStart;
        world.Advance(900 - c.secondsLeft);
        ASSERT_TRUE(manager.CanAccelerationBaseBuildingUpgrade(kResearch)) << c.secondsLeft;
        manager.AccelerateBaseBuildingUpgrade(kResearch);
        EXPECT_EQ(record.accelerators, 1) << c.secondsLeft;
        EXPECT_EQ(record.timeStart, start - 600) << c.secondsLeft;
        EXPECT_EQ(record.timeEnd, start + 900 - 600) << c.secondsLeft;
        EXPECT_EQ(manager.IsUpgradeInProgress(kResearch), c.running) << c.secondsLeft;
        EXPECT_EQ(manager.IsBaseBuildingUpgradeComplete(kResearch), c.complete) << c.secondsLeft;
        EXPECT_EQ(manager.CanAccelerationBaseBuildingUpgrade(kResearch), c.canAccelerateAgain)
            << c.secondsLeft;
        EXPECT_EQ(record.level, 0) << c.secondsLeft;  // still to be collected
    }
}

TEST_F(BaseBuildingManagerTest, AcceleratorsAreRaisedAndSpentWithTheirEventsAndOutliveAConstruction) {
    const int added[] = {0, -1, -5};
    for (const int n : added) buildings->AddAccelerator(kResearch, n);
    buildings->AddAccelerator(9999, 3);
    EXPECT_EQ(Record(kResearch).accelerators, 0);
    EXPECT_TRUE(TakeEvents().empty());

    buildings->AddAccelerator(kResearch);
    buildings->AddAccelerator(kResearch, 2);
    EXPECT_EQ(Record(kResearch).accelerators, 3);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"change 501", "change 501"}));

    EXPECT_FALSE(buildings->CanAccelerationBaseBuildingUpgrade(kResearch));  // nothing running
    buildings->AccelerateBaseBuildingUpgrade(kResearch);
    EXPECT_EQ(Record(kResearch).accelerators, 3);

    buildings->StartBuildingUpgrade(kResearch);
    TakeEvents();
    buildings->AccelerateBaseBuildingUpgrade(kResearch);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"accelerate 501", "change 501"}));
    buildings->AccelerateBaseBuildingUpgrade(kResearch);  // 900 - 1200: over at once
    buildings->AccelerateBaseBuildingUpgrade(kResearch);  // refused: nothing left to shorten
    EXPECT_EQ(Record(kResearch).accelerators, 1);
    buildings->CompleteBaseBuildingUpgrade(kResearch);
    EXPECT_EQ(Record(kResearch).accelerators, 1);  // kept for the next construction

    // Without accelerators none can be spent.
    buildings->AccelerateBaseBuildingUpgrade(kResearch);
    buildings->StartBuildingUpgrade(kResearch);
    buildings->AccelerateBaseBuildingUpgrade(kResearch);
    EXPECT_EQ(Record(kResearch).accelerators, 0);
    EXPECT_FALSE(buildings->CanAccelerationBaseBuildingUpgrade(kResearch));
}

TEST_F(BaseBuildingManagerTest, TheFinishPriceIsPerMinuteLeftUnroundedAndFallsToZeroAtTheEnd) {
    buildings->StartBuildingUpgrade(kResearch);  // 900 s at 2 jelly a minute; the player has 20
    struct Case {
        int elapsed;
        double price;
    };
    const Case cases[] = {{0, 30.0}, {810, 3.0}, {870, 1.0}, {899, 2.0 / 60.0}, {900, 0.0}};
    for (const Case& c : cases) {
        world.Advance(c.elapsed - (world.Now() - Record(kResearch).timeStart));
        EXPECT_EQ(buildings->GetFinishBaseBuildingCosts(kResearch), (CurrencyAmount{3, c.price}))
            << c.elapsed;
        EXPECT_EQ(buildings->CanFinishBuildingUpgrade(kResearch), c.price <= world.Jelly()) << c.elapsed;
    }
    // At the last second the construction is both running and complete.
    EXPECT_TRUE(buildings->IsUpgradeInProgress(kResearch));
    EXPECT_TRUE(buildings->IsBaseBuildingUpgradeComplete(kResearch));
    world.Advance(1);
    EXPECT_FALSE(buildings->CanFinishBuildingUpgrade(kResearch));  // over: collect it instead
}

TEST_F(BaseBuildingManagerTest,
       AClockSetBackNeverMakesFinishingCostMoreThanTheWholeConstructionOrLessThanNothing) {
    EXPECT_EQ(buildings->GetFinishBaseBuildingCosts(kResearch), (CurrencyAmount{3, 0}));  // nothing running
    buildings->StartBuildingUpgrade(kResearch);  // 900 s, 30 jelly in all
    world.Advance(-86400);                       // the device clock goes back a day
    EXPECT_EQ(buildings->GetFinishBaseBuildingCosts(kResearch), (CurrencyAmount{3, 30.0}));
    EXPECT_TRUE(buildings->IsUpgradeInProgress(kResearch));
    world.Advance(86400 + 2000);  // and far past the end: nothing to pay, collect instead
    EXPECT_EQ(buildings->GetFinishBaseBuildingCosts(kResearch), (CurrencyAmount{3, 0}));
    EXPECT_TRUE(buildings->IsBaseBuildingUpgradeComplete(kResearch));
}

TEST_F(BaseBuildingManagerTest, FinishingPaysForTheTimeLeftAndRaisesTheLevelAtOnce) {
    buildings->StartBuildingUpgrade(kResearch);
    world.Advance(810);  // 90 s left: 3 jelly
    TakeEvents();
    buildings->FinishBuildingUpgrade(kResearch);
    EXPECT_EQ(world.Jelly(), 17);
    EXPECT_EQ(Record(kResearch).level, 1);
    EXPECT_EQ(Record(kResearch).timeStart, 0);
    EXPECT_EQ(Record(kResearch).timeEnd, 0);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"change 501", "finish 501", "change 501"}));
    buildings->FinishBuildingUpgrade(kResearch);  // nothing running any more
    EXPECT_EQ(world.Jelly(), 17);

    // 1800 s at 4 a minute: 120 jelly, more than the 17 left.
    buildings->StartBuildingUpgrade(kResearch);
    EXPECT_EQ(buildings->GetFinishBaseBuildingCosts(kResearch), (CurrencyAmount{3, 120}));
    EXPECT_FALSE(buildings->CanFinishBuildingUpgrade(kResearch));
    buildings->FinishBuildingUpgrade(kResearch);
    EXPECT_EQ(Record(kResearch).level, 1);
    EXPECT_EQ(world.Jelly(), 17);
}

TEST_F(BaseBuildingManagerTest, BuildingStopsAtTheLastRowAndALoadedConstructionPastItIsNeverAffordableToFinish) {
    // The hut's table has one row; build it, then look at level 2.
    buildings->StartBuildingUpgrade(kHut);
    world.Advance(60);
    buildings->CompleteBaseBuildingUpgrade(kHut);
    ASSERT_EQ(buildings->GetBaseBuildingLevel(kHut), 1);
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeCosts(kHut), (CurrencyAmount{1, 0}));
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeDuration(kHut), 0);
    // Without a row for it, level 2 would be free and instant: it is not built at all.
    const double honey = world.Honey();
    EXPECT_FALSE(buildings->CanUpgradeBaseBuilding(kHut));
    buildings->StartBuildingUpgrade(kHut);
    EXPECT_FALSE(buildings->IsUpgradeInProgress(kHut));
    EXPECT_EQ(world.Honey(), honey);
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kHut), 1);
    // A save that holds such a construction running: finishing it early is priced out.
    Record(kHut).timeStart = world.Now();
    Record(kHut).timeEnd = world.Now() + 1;
    EXPECT_EQ(buildings->GetFinishBaseBuildingCosts(kHut),
              (CurrencyAmount{3, std::numeric_limits<double>::max()}));
    EXPECT_FALSE(buildings->CanFinishBuildingUpgrade(kHut));
}

TEST_F(BaseBuildingManagerTest, ABuildingAtTheLargestLevelHasNoNextLevelToPriceOrBuild) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    Record(kHut).level = kTop;
    EXPECT_FALSE(buildings->CanUpgradeBaseBuilding(kHut));
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeCosts(kHut), (CurrencyAmount{1, 0}));
    buildings->StartBuildingUpgrade(kHut);
    EXPECT_FALSE(buildings->IsUpgradeInProgress(kHut));
    EXPECT_EQ(world.Honey(), 1000);
    // A construction over it in a loaded save completes without wrapping the level around.
    Record(kHut).timeStart = world.Now() - 10;
    Record(kHut).timeEnd = world.Now() - 1;
    buildings->CompleteBaseBuildingUpgrade(kHut);
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kHut), kTop);
}

TEST_F(BaseBuildingManagerTest, UnknownBuildingsAnswerNothingAndActionsDoNothingSilently) {
    Engine::LogCapture log;
    const int unknown = 4242;
    EXPECT_EQ(buildings->FindBaseBuildingData(unknown), nullptr);
    EXPECT_EQ(buildings->FindBaseBuildingDefinitionById(unknown), nullptr);
    EXPECT_EQ(buildings->FindBaseBuildingDefinition(77), nullptr);
    EXPECT_EQ(buildings->FindBaseBuildings(2), nullptr);
    EXPECT_EQ(buildings->GetBaseBuildingLevel(unknown), 0);
    EXPECT_FALSE(buildings->IsBuildingUnlocked(unknown));
    EXPECT_FALSE(buildings->IsUpgradeInProgress(unknown));
    EXPECT_FALSE(buildings->IsAnyUpgradeInProgress(2));
    EXPECT_FALSE(buildings->IsBaseBuildingUpgradeComplete(unknown));
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeCosts(unknown), CurrencyAmount{});
    EXPECT_EQ(buildings->GetBaseBuildingUpgradeDuration(unknown), 0);
    EXPECT_EQ(buildings->GetFinishBaseBuildingCosts(unknown), CurrencyAmount{});
    EXPECT_FALSE(buildings->CanUpgradeBaseBuilding(unknown));
    EXPECT_FALSE(buildings->CanFinishBuildingUpgrade(unknown));
    EXPECT_FALSE(buildings->CanAccelerationBaseBuildingUpgrade(unknown));
    buildings->StartBuildingUpgrade(unknown);
    buildings->FinishBuildingUpgrade(unknown);
    buildings->AccelerateBaseBuildingUpgrade(unknown);
    buildings->CompleteBaseBuildingUpgrade(unknown);
    buildings->UpgradeBaseBuilding(unknown);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(world.Honey(), 1000);
}

// A debit the currency manager refuses (here: no currency has a definition, the balances are still there)
// neither starts nor finishes a construction.
TEST_F(BaseBuildingManagerTest, ARefusedDebitStartsAndFinishesNothing) {
    world.SetCurrenciesUndefined(true);
    ASSERT_TRUE(buildings->CanUpgradeBaseBuilding(kTower));
    buildings->StartBuildingUpgrade(kTower);
    EXPECT_EQ(Record(kTower).timeStart, 0);
    EXPECT_EQ(world.Honey(), 1000);
    EXPECT_TRUE(TakeEvents().empty());

    world.SetCurrenciesUndefined(false);
    buildings->StartBuildingUpgrade(kTower);
    ASSERT_TRUE(buildings->IsUpgradeInProgress(kTower));
    TakeEvents();
    world.SetCurrenciesUndefined(true);
    ASSERT_TRUE(buildings->CanFinishBuildingUpgrade(kTower));
    buildings->FinishBuildingUpgrade(kTower);
    EXPECT_TRUE(buildings->IsUpgradeInProgress(kTower));
    EXPECT_EQ(Record(kTower).level, 0);
    EXPECT_EQ(world.Jelly(), 20);
    EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace
}  // namespace Modules::Game::BaseZone::Managers
