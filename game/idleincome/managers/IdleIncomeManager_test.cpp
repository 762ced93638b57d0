/*
 * Drives the idle-income manager in a small service world with a fixed Unix clock, so that
 * absences are exact numbers of seconds. Start() adds the services and listens to the manager's
 * events, and Equip() gives zone 2 its earnings. Most tests then sample production, advance the
 * clock, resume the application and check what is pending or announced. Equip() must follow
 * Start(), which sets the zone manager it uses.
 */
#include "game/idleincome/managers/IdleIncomeManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/testing/TempContent.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::IdleIncome::Managers {
namespace {

using WorkerZone::DataObjects::WorkerZoneDefinition;
using Zone::DataObjects::ZoneDefinition;

// Two unlocked worker zones (2 in honey, 3 in nectar) and a locked one (4); zone 2 has a generator of type
// 7 and workers of type 1 whose income follows the zone's highest base level.
class IdleIncomeTest : public ::testing::Test {
protected:
    IdleIncomeTest() {
        // A fixed time makes the differences exact; tests advance it by hand, separately from the
        // world's frame time.
        Engine::UnixClock::Set(1'000'000);
        content.Write("templates/zones/empty.json",
                      R"({ "components": [ { "type": "WorkerZoneComponent" } ] })");
        auto zone = [](int id, int currency, bool unlocked) {
            auto d = std::make_shared<WorkerZoneDefinition>();
            d->zoneId = id;
            d->currencyId = currency;
            d->unlocked = unlocked;
            // No mood bonus by default, so that worker income is the plain per-level value unless
            // a test raises it.
            d->moodIdleIncomeBonus = 0;
            d->zonePrefab = Engine::AssetRef<Engine::Template>("zones/empty");
            return d;
        };
        // Kept in the fixture so that a test can change the definition after it was registered.
        zone2 = zone(2, 1, true);
        Engine::Assets::SetDefinition<ZoneDefinition>("z2", zone2);
        Engine::Assets::SetDefinition<ZoneDefinition>("z3", zone(3, 2, true));
        Engine::Assets::SetDefinition<ZoneDefinition>("z4", zone(4, 3, false));
        Zone::DataObjects::ZoneDefinitions zones;
        for (const char* n : {"z2", "z3", "z4"}) zones.zoneDefinitions.emplace_back(n);
        Engine::Assets::SetDefinition("zones", zones);

        auto generator = std::make_shared<WorkerZone::DataObjects::GeneratorDefinition>();
        generator->buildingType = 7;
        // The second value is the income per second: 0.5 at level 1 and 1.5 at level 2.
        generator->levels = {{1, 0.5, 10, 1, 0, 0}, {2, 1.5, 20, 2, 0, 0}};
        Engine::Assets::SetDefinition<WorkerZone::DataObjects::BuildingDefinition>("g7", generator);
        WorkerZone::DataObjects::BuildingDefinitions buildings;
        buildings.buildingDefinitions.emplace_back("g7");
        Engine::Assets::SetDefinition("buildings", buildings);
        WorkerZone::DataObjects::WorkerDefinitions workers;
        WorkerZone::DataObjects::WorkerDefinition bee;
        bee.workerType = 1;
        // Indexed by base level: each worker earns 0.25 a second at level 1 and 1 at level 2.
        bee.levels.resize(2);
        bee.levels[0].level = 1;
        bee.levels[0].idleIncome = 0.25;
        bee.levels[1].level = 2;
        bee.levels[1].idleIncome = 1;
        workers.workerDefinitions = {bee};
        Engine::Assets::SetDefinition("workers", workers);
        Currency::DataObjects::CurrencyDefinitions currencies;
        currencies.items = {{1, "honey", {}, 0, -1}, {2, "nectar", {}, 0, -1}, {3, "jelly", {}, 0, -1}};
        Engine::Assets::SetDefinition("currencies", currencies);
    }
    // Ends the fixed time, which is set through a static call and would otherwise reach beyond
    // this test.
    ~IdleIncomeTest() override { Engine::UnixClock::Release(); }

    IdleIncomeManager& Start() {
        currencies = &game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<WorkerZone::Managers::WorkerZoneManager>("WorkerZones");
        game.AddService<WorkerZone::Managers::BuildingManager>("Buildings", [](auto& m) {
            m.buildingDefinitions =
                Engine::AssetRef<WorkerZone::DataObjects::BuildingDefinitions>("buildings");
        });
        game.AddService<WorkerZone::Managers::GeneratorManager>("Generators");
        game.AddService<WorkerZone::Managers::WorkerManager>("Workers", [](auto& m) {
            m.workerDefinitions = Engine::AssetRef<WorkerZone::DataObjects::WorkerDefinitions>("workers");
        });
        // Added after the services it depends on, because its Awake looks them up once and keeps
        // the results.
        auto& manager = game.AddService<IdleIncomeManager>("IdleIncome");
        manager.onZoneIdleIncomeCollect.Add(
            [this](const Events::ZoneIdleIncomeCollectEvent& e) { collected.push_back(e); }, &listening);
        manager.onIdleIncomeAvailable.Add([this] { ++available; }, &listening);
        return manager;
    }

    // Zone 2 earning `perSecond` from one generator level and workers.
    void Equip(int generatorLevel, int workerCount, int baseLevel) {
        // Null until Start() has run, and the records added here belong to the save state, so a
        // second call in one test would add the same ids again.
        auto* zone = workerZones->FindWorkZoneDataById(2);
        zone->generators.Add({2101, 7, generatorLevel, 0});
        WorkerZone::DataObjects::BaseData base;
        base.baseId = 2001;
        base.level = baseLevel;
        zone->bases.Add(base);
        // Ids start at 1 and differ for each worker.
        for (int i = 0; i < workerCount; ++i) zone->workers.Add({i + 1, 2, 1, 0});
    }

    Engine::Testing::TempContent content;
    std::shared_ptr<WorkerZoneDefinition> zone2;
    Testing::ServiceWorld game;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    WorkerZone::Managers::WorkerZoneManager* workerZones = nullptr;
    std::vector<Events::ZoneIdleIncomeCollectEvent> collected;
    int available = 0;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(IdleIncomeTest, IncomeComesFromGeneratorsAndWorkersAtTheHighestBaseLevelWithTheMoodBonus) {
    auto& manager = Start();
    // The level 2 generator gives 1.5 and three workers at base level 2 give 1 each: 4.5 in all.
    // With the 0.5 bonus below each worker gives 1.5, for a total of 6.
    Equip(2, 3, 2);
    EXPECT_EQ(manager.ComputeIdleIncomeByZone(2), (Currency::DataObjects::CurrencyAmount{1, 1.5 + 3 * 1.0}));
    // A zone without monument mood has mood 1, above 0.9: its workers earn the zone's mood bonus.
    zone2->moodIdleIncomeBonus = 0.5;
    EXPECT_EQ(manager.ComputeIdleIncomeByZone(2), (Currency::DataObjects::CurrencyAmount{1, 1.5 + 3 * 1.5}));
    workerZones->SetMood(2, 1e6);  // a large monument total brings the mood below 0.9
    EXPECT_EQ(manager.ComputeIdleIncomeByZone(2), (Currency::DataObjects::CurrencyAmount{1, 1.5 + 3 * 1.0}));
    // Zone 3 is known but empty, so it keeps its currency; zone 99 has no definition and answers
    // currency 0.
    EXPECT_EQ(manager.ComputeIdleIncomeByZone(3), (Currency::DataObjects::CurrencyAmount{2, 0}));
    EXPECT_EQ(manager.ComputeIdleIncomeByZone(99), (Currency::DataObjects::CurrencyAmount{0, 0}));
}

TEST_F(IdleIncomeTest, LiveIncomeIsCreditedAtTheFirstFrameAfterEachSecond) {
    auto& manager = Start();
    Equip(1, 10, 1);  // 0.5 + 10 x 0.25 = 3 a second
    // Half a second is within the one-second interval, so nothing is credited yet.
    game.world.Step(0.5f);
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 0);
    game.world.StepFrames(6, 0.1f);  // the clock passes 1 s in the sixth of these frames
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 3);
    // Ten more frames cover one further second and pay 3 again, 6 in all.
    game.world.StepFrames(10, 0.1f);
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 6);
    // Start() of the manager replaced the default of 60.
    EXPECT_FLOAT_EQ(manager.idleIncomeUpdateProductionInterval, 5);
}

TEST_F(IdleIncomeTest, AFirstStartHasNothingToCollect) {
    // Created before the services so that it catches what the manager logs from its very first
    // call.
    Engine::LogCapture log;
    auto& manager = Start();
    game.world.Step(0.1f);
    // Shows that the start-up recomputation did run and found no time away, instead of being
    // skipped.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "TIME DELTA 0"));
    EXPECT_FALSE(manager.CanCollectIdleIncome());
    manager.CheckReturn();
    EXPECT_EQ(available, 0);
}

TEST_F(IdleIncomeTest, AnHourAwayPaysProductionTimesSecondsDoubledOnceThenStartsOver) {
    auto& manager = Start();
    Equip(1, 8, 1);  // 0.5 + 8 x 0.25 = 2.5 a second
    // Lets the manager's start-up recomputation happen now, before the absence; one 0.1 s frame is
    // too short to trigger the periodic sample.
    game.world.Step(0.1f);
    manager.UpdateIdleIncomeProduction();  // sampled before leaving
    const std::int32_t leftAt = manager.idleIncomeData()->timeLastActive;

    Engine::UnixClock::Advance(3600);
    // A resume, 3600 seconds after the sample: 3600 x 2.5 = 9000 becomes pending.
    manager.OnApplicationPause(false);
    manager.CheckReturn();
    EXPECT_EQ(available, 1);
    EXPECT_DOUBLE_EQ(manager.GetZoneIdleIncomeData(2)->idleIncome.amount, 9000);
    manager.ApplyBonusOnIdleIncome();
    // The second call finds the bonus flag set and changes nothing, so the amount is 18000 and not
    // 36000.
    manager.ApplyBonusOnIdleIncome();
    EXPECT_DOUBLE_EQ(manager.GetZoneIdleIncomeData(2)->idleIncome.amount, 18000);
    // Pending income freezes the record: a sample does not forget the absence.
    manager.UpdateIdleIncomeProduction();
    EXPECT_EQ(manager.idleIncomeData()->timeLastActive, leftAt);

    manager.CollectIdleIncome();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].zoneId, 2);
    EXPECT_DOUBLE_EQ(collected[0].idleIncome.amount, 18000);
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 0);  // the popup's particles pay it, not the manager
    EXPECT_DOUBLE_EQ(manager.GetZoneIdleIncomeData(2)->idleIncome.amount, 0);
    // The sample that ends a collection clears the flag and moves the last-active time to the
    // present, an hour after leaving.
    EXPECT_FALSE(manager.HasIdleIncomeBonusApplied());
    EXPECT_EQ(manager.idleIncomeData()->timeLastActive, leftAt + 3600);
    // Nothing is pending any more, so no second announcement follows.
    manager.CollectIdleIncome();
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(IdleIncomeTest, TheMinimumAbsenceIsStrict) {
    struct Case {
        int away;
        bool collectable;
    };
    // Both cases share one fixture, so the clock and the record are put back for each, while the
    // manager and the generator are created only in the first round.
    for (const Case c : {Case{300, false}, Case{301, true}}) {
        Engine::UnixClock::Set(1'000'000);
        // Must follow the clock reset: a new record takes its last-active time from the clock.
        game.gameState->idleIncomeData() = {};
        auto& manager = game.world.FindObjectOfType<IdleIncomeManager>() != nullptr
                            ? *game.world.FindObjectOfType<IdleIncomeManager>()
                            : Start();
        if (workerZones->FindWorkZoneDataById(2)->generators.FindById(2101) == nullptr)
            Equip(1, 0, 1);
        manager.UpdateIdleIncomeProduction();
        // At 300 seconds the sum 1,000,000 + 300 equals the present and is not below it, so
        // nothing is computed. At 301 it is below, and 301 x 0.5 = 150.5 becomes pending.
        Engine::UnixClock::Advance(c.away);
        manager.OnApplicationPause(false);
        EXPECT_EQ(manager.CanCollectIdleIncome(), c.collectable) << c.away;
    }
}

TEST_F(IdleIncomeTest, SmallAmountsOpenThePopupButOnlyLargerOnesAreAnnounced) {
    auto& manager = Start();
    Equip(1, 0, 1);  // zone 2: 0.5 a second
    manager.UpdateIdleIncomeProduction();
    // Written over the sample because zone 3 has nothing that earns. Over 1000 seconds it yields
    // 0.05, above the 0.01 that counts as collectable but below the 0.1 needed for an
    // announcement; zone 2 yields 500.
    manager.GetZoneIdleIncomeData(3)->production = {2, 0.00005};
    Engine::UnixClock::Advance(1000);
    manager.OnApplicationPause(false);
    EXPECT_TRUE(manager.CanCollectIdleIncome());
    EXPECT_DOUBLE_EQ(manager.GetZoneIdleIncomeData(3)->idleIncome.amount, 0.05);
    manager.CollectIdleIncome();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].zoneId, 2);
    // Cleared although it was never announced.
    EXPECT_DOUBLE_EQ(manager.GetZoneIdleIncomeData(3)->idleIncome.amount, 0);
    EXPECT_EQ(manager.GetZoneIdleIncomeData(4), nullptr);  // a locked zone is never sampled
}

TEST_F(IdleIncomeTest, EachResumeRecomputesFromTheSameLastActiveTime) {
    auto& manager = Start();
    Equip(1, 0, 1);  // 0.5 a second
    manager.UpdateIdleIncomeProduction();
    Engine::UnixClock::Advance(1000);
    manager.OnApplicationPause(false);
    manager.ApplyBonusOnIdleIncome();
    // 1000 s x 0.5 = 500, doubled.
    EXPECT_DOUBLE_EQ(manager.GetZoneIdleIncomeData(2)->idleIncome.amount, 1000);
    Engine::UnixClock::Advance(1000);
    // The last-active time has not moved, so this resume counts 2000 seconds: 2000 x 0.5 = 1000.
    // It matches the earlier figure only because the doubled bonus equals the doubled time.
    manager.OnApplicationPause(false);
    // The bonus is replaced by the recomputation and cannot be had again.
    EXPECT_DOUBLE_EQ(manager.GetZoneIdleIncomeData(2)->idleIncome.amount, 1000);
    // The recomputation leaves the bonus flag set, although the income itself can be collected.
    EXPECT_FALSE(manager.CanApplyBonusOnIdleIncome());
}

// A save holding impossible incomes loads them held in range, and the video bonus cannot double a huge one
// into infinity (which has no JSON form and would be announced as null).
TEST_F(IdleIncomeTest, LoadedIncomesAreHeldFiniteAndNotNegative) {
    // Filled in before Start() so that the manager's Awake meets these values as loaded ones.
    auto& data = game.gameState->idleIncomeData();
    data.timeLastActive = 1'000'000 - 3600;
    // The production of -5 is raised to 0, while 1e308 is finite and below the largest double, so
    // it stays as it is.
    data.zoneIdleIncomeDataCollection.Add({2, {1, -5}, {1, 1e308}});
    Engine::LogCapture log;
    auto& manager = Start();
    EXPECT_EQ(manager.GetZoneIdleIncomeData(2)->production.amount, 0);
    EXPECT_EQ(manager.GetZoneIdleIncomeData(2)->idleIncome.amount, 1e308);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "zoneIdleIncomeDataCollection.items[0].production.amount"));
    // No frame is stepped before this: the start-up recomputation would find no production and
    // replace the pending amount with 0.
    ASSERT_TRUE(manager.CanApplyBonusOnIdleIncome());
    // Doubling 1e308 overflows to infinity, which is held at the largest double, and the
    // announcement below carries that same finite value.
    manager.ApplyBonusOnIdleIncome();
    EXPECT_EQ(manager.GetZoneIdleIncomeData(2)->idleIncome.amount, std::numeric_limits<double>::max());
    manager.CollectIdleIncome();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].idleIncome.amount, std::numeric_limits<double>::max());
}

}  // namespace
}  // namespace Modules::Game::IdleIncome::Managers
