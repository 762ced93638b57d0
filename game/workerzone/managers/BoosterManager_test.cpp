/*
 * Runs a BoosterManager in a small service world and checks its stock, payout and refill. The
 * fixture registers zone and booster definitions, then StartZones and AddBoosters bring up the
 * services in that order, because the boosters live in the worker zone records. Two clocks matter:
 * the pinned Unix clock decides whether a refill is due, while stepping the world decides when the
 * manager looks. Events are collected as strings in `trace`, so a test can compare both their
 * order and their number.
 */
#include "game/workerzone/managers/BoosterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/testing/TempContent.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::BoosterData;
using DataObjects::WorkerZoneDefinition;

// Worker zones 2 and 3 share booster type 1 (levels 0 to 2), zone 4 names a booster type nobody defined,
// zone 1 is the base zone. Zone 2 earns 2.5 honey a second, zone 3 nothing.
class BoosterManagerTest : public ::testing::Test {
protected:
    // Pins the Unix clock at 1000 so that recharge times come out exact: a booster emptied at once
    // is due at 1000 + 3600 = 4600. The definitions are set here, before a service exists to read
    // them.
    BoosterManagerTest() {
        Engine::UnixClock::Set(1000);
        content.Write("templates/zones/empty.json",
                      R"({ "name": "Empty", "components": [ { "type": "WorkerZoneComponent" } ] })");
        auto base = std::make_shared<Zone::DataObjects::ZoneDefinition>();
        base->zoneId = 1;
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone1", base);
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2", WorkerZone(2, 1, 1));
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone3", WorkerZone(3, 1, 3));
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone4", WorkerZone(4, 7, 4));
        Zone::DataObjects::ZoneDefinitions zones;
        for (const char* name : {"zone1", "zone2", "zone3", "zone4"})
            zones.zoneDefinitions.emplace_back(name);
        Engine::Assets::SetDefinition("zones", zones);

        DataObjects::BoosterDefinitions boosters;
        boosters.items.resize(1);
        boosters.items[0].boosterType = 1;
        boosters.items[0].rechargeDuration = 3600;
        // Each row is level, charges, multiplier: {1, 4, 90} gives four charges, each paying 90
        // seconds of income. No two rows share a value, so a wrong row shows up in either number.
        boosters.items[0].levels = {{0, 3, 60}, {1, 4, 90}, {2, 5, 120}};
        Engine::Assets::SetDefinition("boosters", boosters);
    }
    // The pinned time is static state that outlives the fixture, so it has to be given back for
    // the next test.
    ~BoosterManagerTest() override { Engine::UnixClock::Release(); }

    static std::shared_ptr<WorkerZoneDefinition> WorkerZone(int id, int boosterType, int currencyId) {
        auto d = std::make_shared<WorkerZoneDefinition>();
        d->zoneId = id;
        d->boosterType = boosterType;
        d->currencyId = currencyId;
        d->zonePrefab = Engine::AssetRef<Engine::Template>("zones/empty");
        return d;
    }

    // Kept apart from AddBoosters so that a test can step in between. Saved zone records go into
    // the game state before this call, so that the services start from them.
    void StartZones() {
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<WorkerZoneManager>("WorkerZones");
    }

    // The building lookup is set in the configuring callback because the start-up stock depends on
    // the technology level; the income source can follow later, as it matters only once a reward
    // is computed. A second call under another name wakes another manager over the same zone
    // records.
    BoosterManager& AddBoosters(const std::string& name = "Boosters") {
        BoosterManager& m = game.AddService<BoosterManager>(name, [this](BoosterManager& b) {
            b.baseBuildingIdBoosterTech = 1004;
            b.boosterDefinitions = Engine::AssetRef<DataObjects::BoosterDefinitions>("boosters");
            b.findBaseBuildingData = [this](std::int32_t id) {
                return id == 1004 && hasLab ? &laboratory : nullptr;
            };
        });
        m.computeIdleIncomeByZone = [](std::int32_t zoneId) {
            return zoneId == 2 ? CurrencyAmount{1, 2.5} : CurrencyAmount{zoneId, 0};
        };
        m.onBoosterUsage.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("usage {0} {1}", e.reward.currencyId, e.reward.amount));
            },
            &listening);
        m.onBoosterEmpty.Add([this](const auto&) { trace.push_back("empty"); }, &listening);
        m.onBoosterRecharge.Add([this](const auto&) { trace.push_back("recharge"); }, &listening);
        return m;
    }

    BoosterManager& Start() {
        StartZones();
        return AddBoosters();
    }

    // Returns a copy, so later changes to the booster do not alter it. It dereferences the zone
    // record and its booster unchecked, which limits it to zones 2, 3 and 4.
    BoosterData Booster(std::int32_t zoneId) const {
        return *workerZones->FindWorkZoneDataById(zoneId)->boosterData;
    }

    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    WorkerZoneManager* workerZones = nullptr;
    // Starts at technology level 0, hence the three charges at 60 times the income in tests that
    // leave it alone. The lookup hands out its address, so a changed level counts from the next
    // read without a restart.
    BaseZone::DataObjects::BaseBuildingData laboratory{1004, 14, 0, 0, 0, 0};
    bool hasLab = true;
    std::vector<std::string> trace;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(BoosterManagerTest, StartUpFillsEveryZoneWithoutABoosterAndNeverOverwritesOne) {
    DataObjects::WorkerZoneData saved;
    saved.zoneId = 3;
    // One charge and a recharge time of 5000 match neither a full stock nor an empty record, so
    // overwriting it at start-up could not go unnoticed.
    saved.boosterData = BoosterData{1, 5000};
    game.gameState->workerZoneDataCollection().Add(saved);
    laboratory.level = 1;

    StartZones();
    BoosterManager& boosters = AddBoosters();
    EXPECT_EQ(Booster(2), (BoosterData{4, 0}));  // the full stock of technology level 1
    EXPECT_EQ(Booster(3), (BoosterData{1, 5000}));
    EXPECT_EQ(Booster(4), (BoosterData{0, 0}));  // no definition: nothing to hold
    EXPECT_EQ(boosters.FindBoosterData(1), nullptr);

    // Played on, then started again.
    boosters.UseBooster(2);
    // Zone 2 has 3 of its 4 charges left when the second manager wakes. Start-up creates missing
    // boosters but does not top up a partly used one.
    AddBoosters("BoostersAgain");
    EXPECT_EQ(Booster(2), (BoosterData{3, 0}));
    EXPECT_EQ(Booster(3), (BoosterData{1, 5000}));
}

TEST_F(BoosterManagerTest, EachChargePaysTheMultipleOfTheIncomeAndTheLastStartsTheRecharge) {
    BoosterManager& boosters = Start();
    ASSERT_EQ(boosters.GetNumCharges(2), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(boosters.CanUseBooster(2));
        boosters.UseBooster(2);
    }
    // Each charge pays 2.5 * 60 = 150 in currency 1. The "empty" event follows the usage event of
    // the charge that caused it.
    EXPECT_EQ(trace, (std::vector<std::string>{"usage 1 150", "usage 1 150", "usage 1 150", "empty"}));
    EXPECT_EQ(Booster(2), (BoosterData{0, 4600}));

    // Empty: nothing more to spend.
    EXPECT_FALSE(boosters.CanUseBooster(2));
    // Spending from an empty stock must leave no trace: no event, no negative count.
    boosters.UseBooster(2);
    EXPECT_EQ(trace.size(), 4u);
    EXPECT_EQ(Booster(2), (BoosterData{0, 4600}));

    // A zone without income still spends its charge, for nothing.
    trace.clear();
    boosters.UseBooster(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"usage 3 0"}));
    EXPECT_EQ(boosters.GetNumCharges(3), 2);
}

TEST_F(BoosterManagerTest, AnEmptyBoosterRefillsAtTheFirstCheckOnceItsUnixTimeHasCome) {
    BoosterManager& boosters = Start();
    for (int i = 0; i < 3; ++i) boosters.UseBooster(2);
    boosters.UseBooster(3);  // partly used
    trace.clear();

    // One second short of 4600. The three stepped seconds span several check intervals, so it is
    // the Unix time alone that holds the refill back.
    Engine::UnixClock::Set(4599);
    game.world.StepSeconds(3, 0.1f);
    EXPECT_EQ(boosters.GetNumCharges(2), 0);
    EXPECT_TRUE(trace.empty());

    Engine::UnixClock::Set(4600);
    // Slightly more than the one-second interval, so a check is certain to fall within these
    // steps.
    game.world.StepSeconds(1.1f, 0.1f);
    EXPECT_EQ(Booster(2), (BoosterData{3, 4600}));  // the old recharge time stays, ignored while charged
    EXPECT_EQ(trace, (std::vector<std::string>{"recharge"}));
    // Only an empty booster refills.
    EXPECT_EQ(boosters.GetNumCharges(3), 2);

    // Emptied again and the app closed for a day: full at the first check after coming back.
    for (int i = 0; i < 3; ++i) boosters.UseBooster(2);
    // Emptied at 4600, so due at 4600 + 3600 = 8200; the old time is replaced.
    EXPECT_EQ(Booster(2).timeRecharge, 8200);
    // The clock reaches 91000, many recharge periods past 8200, yet the result is one refill and
    // one event: missed periods do not add up.
    Engine::UnixClock::Advance(86'400);
    trace.clear();
    game.world.StepSeconds(1.1f, 0.1f);
    EXPECT_EQ(boosters.GetNumCharges(2), 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"recharge"}));
}

TEST_F(BoosterManagerTest, TheRechargeCheckRunsOncePerInterval) {
    BoosterManager& boosters = Start();
    game.world.StepSeconds(1.05f, 0.1f);  // the first check has run, with nothing to refill
    for (int i = 0; i < 3; ++i) boosters.UseBooster(2);
    // Emptied at 1000 and now exactly 4600, so the refill is due by Unix time while the game clock
    // is still between two checks.
    Engine::UnixClock::Advance(3600);
    trace.clear();

    game.world.StepSeconds(0.5f, 0.1f);
    EXPECT_EQ(boosters.GetNumCharges(2), 0);  // due, but the next check has not come yet
    game.world.StepSeconds(0.7f, 0.1f);
    EXPECT_EQ(boosters.GetNumCharges(2), 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"recharge"}));
}

// The record exists, so start-up leaves its zero charges alone. Its recharge time of 0 is already
// past at 1000, which makes it an ordinary overdue booster for the first check.
TEST_F(BoosterManagerTest, ASaveFromBeforeBoostersIsRefilledByTheFirstCheck) {
    DataObjects::WorkerZoneData saved;
    saved.zoneId = 3;
    saved.boosterData = BoosterData{0, 0};
    game.gameState->workerZoneDataCollection().Add(saved);
    BoosterManager& boosters = Start();
    EXPECT_EQ(boosters.GetNumCharges(3), 0);
    game.world.StepSeconds(1.1f, 0.1f);
    EXPECT_EQ(boosters.GetNumCharges(3), 3);
}

TEST_F(BoosterManagerTest, TheTechnologyLevelSetsStockAndMultiplierReadClampedToTheTable) {
    BoosterManager& boosters = Start();
    struct Case {
        bool hasLab;
        std::int32_t level, offset;
        std::int32_t charges;
        double multiplier;
    };
    // The offset is added to the level before the table is read: level 1 plus 1 reads row 2, so
    // the reward is 2.5 * 120 = 300.
    for (const Case& c : {Case{false, 0, 0, 3, 60},  // no laboratory record: level 0
                          Case{true, 0, 0, 3, 60}, Case{true, 1, 0, 4, 90},
                          Case{true, 1, 1, 5, 120},  // a popup's preview of the next level
                          Case{true, 4, 0, 5, 120},  // beyond the table: its last row
                          Case{true, -2, 0, 3, 60}}) {
        SCOPED_TRACE(testing::Message() << c.hasLab << " " << c.level << " +" << c.offset);
        hasLab = c.hasLab;
        laboratory.level = c.level;
        EXPECT_EQ(boosters.GetMaxCharges(2, c.offset), c.charges);
        EXPECT_EQ(boosters.GetBooster(2, c.offset), c.multiplier);
        EXPECT_EQ(boosters.GetBoosterReward(2, c.offset), (CurrencyAmount{1, 2.5 * c.multiplier}));
    }
    // The last case left the laboratory at level -2, but with the lookup returning null that value
    // is not reached.
    hasLab = false;
    EXPECT_EQ(boosters.GetBoosterTechLevel(), 0);
}

TEST_F(BoosterManagerTest, ARiseInTechnologyFillsOnlyAtTheNextRefill) {
    BoosterManager& boosters = Start();
    boosters.UseBooster(2);
    laboratory.level = 1;
    // The stock stays at 3 - 1 = 2 although the maximum is now 4, while the multiplier applies at
    // once: 2.5 * 90 = 225.
    EXPECT_EQ(boosters.GetNumCharges(2), 2);
    EXPECT_EQ(boosters.GetBoosterReward(2), (CurrencyAmount{1, 225}));

    // The rewarded video refills at once, with the new stock.
    trace.clear();
    // A direct recharge needs neither an empty stock nor a due time. The recharge time remains 0
    // because the booster was never emptied.
    boosters.RechargeBooster(2);
    EXPECT_EQ(Booster(2), (BoosterData{4, 0}));
    EXPECT_EQ(trace, (std::vector<std::string>{"recharge"}));
}

// Three different gaps: zone 4 has a booster record but no definition for its type 7, zone 1 is no
// worker zone, and zone 9 does not exist.
TEST_F(BoosterManagerTest, ZonesWithoutABoosterDefinitionOrRecordDoNothing) {
    BoosterManager& boosters = Start();
    boosters.UseBooster(4);  // no definition
    boosters.RechargeBooster(4);
    boosters.UseBooster(1);  // the base zone
    boosters.RechargeBooster(1);
    boosters.UseBooster(9);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Booster(4), (BoosterData{0, 0}));
    EXPECT_EQ(boosters.GetBoosterReward(4), CurrencyAmount{});
    EXPECT_EQ(boosters.GetBoosterReward(1), CurrencyAmount{});
    EXPECT_EQ(boosters.GetMaxCharges(4), 0);
    EXPECT_EQ(boosters.GetBooster(9), 0);
    EXPECT_FALSE(boosters.CanUseBooster(1));
    EXPECT_EQ(boosters.FindBoosterDefinitionByZoneId(4), nullptr);
    EXPECT_EQ(boosters.FindBoosterDefinitionByZoneId(3)->rechargeDuration, 3600);

    // Without an income source the reward is nothing in the zone's currency, and the charge is spent.
    boosters.computeIdleIncomeByZone = nullptr;
    // Currency 1 is the one zone 2 was defined with, so the reward keeps its currency even when
    // nobody supplies an income.
    EXPECT_EQ(boosters.GetBoosterReward(2), (CurrencyAmount{1, 0}));
    boosters.UseBooster(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"usage 1 0"}));
    EXPECT_EQ(boosters.GetNumCharges(2), 2);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
