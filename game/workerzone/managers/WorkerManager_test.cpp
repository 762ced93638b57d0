/*
 * Checks buying workers, their level and mood values, and their deliveries against a real set of
 * services, with small definitions written for the test. The fixture's constructor lays down
 * templates and definitions; Start() then brings the services up in dependency order, and Listen()
 * subscribes to their events. Queen, currency and worker events all write to one trace, so an
 * expected list proves the order across services and not just that each event came. Tests reach
 * the managers' state through `meadow`, the live definition of zone 2, and `record`, its live
 * saved record, so a write to either is seen at the next question. Both `record` and Listen() need
 * Start() first.
 */
#include "game/workerzone/managers/WorkerManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/testing/TempContent.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::WorkerData;
using DataObjects::WorkerZoneData;
using DataObjects::WorkerZoneDefinition;

using Trace = std::vector<std::string>;

// Stands in for the zone's queen: reports the level it is given and writes the experience it is paid
// into the shared trace.
class TraceQueen : public IWorkerQueen {
public:
    TraceQueen(Trace& trace, std::int32_t level) : trace_(trace), level_(level) {}
    // The same level for every zone asked about. Tests about buying pass 0, which adds nothing to
    // the mood.
    std::int32_t GetQueenLevel(std::int32_t) const override { return level_; }
    void AddExperience(std::int32_t zoneId, double experience) override {
        trace_.push_back(Engine::Format("experience {0} {1}", zoneId, experience));
    }

private:
    // Borrowed from the fixture, whose trace is destroyed before the world holding the manager
    // that owns this queen. A destructor here must therefore not write to it.
    Trace& trace_;
    std::int32_t level_;
};

// Zone 2, a meadow paid in honey (currency 1) with room for three workers of type 2, its base 2001; zone 3,
// a heath with base 3001 whose worker type has no definition.
class WorkerManagerTest : public ::testing::Test {
protected:
    // Everything the services look up has to exist before Start(): the building ids come from
    // these templates and are mapped while the worker-zone manager wakes.
    WorkerManagerTest() {
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [ { "name": "Hive", "components": [ { "type": "BaseComponent", "baseId": 2001 } ] } ] })");
        content.Write("templates/zones/heath.json", R"({ "name": "Heath",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [ { "name": "Hive", "components": [ { "type": "BaseComponent", "baseId": 3001 } ] } ] })");

        meadow = Zone(2, "zones/meadow", 2);
        // No worker definition has type 99, which makes this the zone for the failure cases.
        heath = Zone(3, "zones/heath", 99);
        Zone::DataObjects::ZoneDefinitions zones;
        zones.zoneDefinitions = {Engine::AssetRef<Zone::DataObjects::ZoneDefinition>("zone2"),
                                 Engine::AssetRef<Zone::DataObjects::ZoneDefinition>("zone3")};
        Engine::Assets::SetDefinition("zones", zones);

        Currency::DataObjects::CurrencyDefinitions currencies;
        currencies.items = {{1, "Honey", {}, 0, -1}};
        Engine::Assets::SetDefinition("currencies", currencies);

        DataObjects::WorkerDefinitions workers;
        workers.workerDefinitions.resize(1);
        DataObjects::WorkerDefinition& bee = workers.workerDefinitions[0];
        bee.workerType = 2;
        bee.currencyId = 1;
        // Each row starts with level, idle income, capacity and speed, and ends with the
        // experience for the queen. Levels 3 and 4 have no row, so a test can ask for a level the
        // table lacks.
        bee.levels = {{1, 2, 10, 4, 0, 7}, {2, 3, 15, 5, 0, 9}, {5, 8, 40, 0.5f, 0, 20}};
        // Rows are keyed by the number of workers already owned, not by the one being bought: with
        // one worker the next costs 60. Three or more owned has no row.
        bee.costs = {{0, 0}, {1, 60}, {2, 100}};
        Engine::Assets::SetDefinition("workers", workers);
    }

    // This function does not hide the Zone namespace used in its body, since a name before `::` is
    // looked up among namespaces and types only.
    static WorkerZoneDefinition* Zone(std::int32_t id, const std::string& prefab, std::int32_t workerType) {
        auto zone = std::make_shared<WorkerZoneDefinition>();
        zone->zoneId = id;
        zone->zonePrefab = Engine::AssetRef<Engine::Template>(prefab);
        zone->currencyId = 1;
        zone->workerType = workerType;
        zone->maxWorkers = 3;
        // Stored under the base type, as the zone list refers to it; the managers find the worker
        // zone in it again by dynamic_cast. The asset store shares ownership, which is why the raw
        // pointer returned below stays usable after the local one is gone.
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone" + std::to_string(id), zone);
        return zone.get();
    }

    // The services as the game builds them; the base record is what the base manager would add.
    WorkerManager& Start() {
        // Order matters: the worker-zone manager fetches the currency and zone managers when it
        // wakes, and the workers in turn need the zone records it creates.
        currencies = &game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<WorkerZoneManager>("WorkerZones");
        // Already there because waking created it, or found it among the saved records. It is the
        // live record, not a copy.
        record = workerZones->FindWorkZoneDataById(2);
        // The last value is the base's level, and so the level of all the zone's workers.
        record->bases.Add({2001, 231, 1});
        workers = &game.AddService<WorkerManager>("Workers", [](auto& m) {
            m.workerDefinitions = Engine::AssetRef<DataObjects::WorkerDefinitions>("workers");
        });
        return *workers;
    }

    // Subscribes from now on only. Tests credit their starting balance before calling this, or
    // clear the trace later, so that the setup does not show up in the expected list.
    void Listen() {
        workers->onBuildWorker.Add(
            [this](const auto& e) { trace.push_back(Engine::Format("build {0} {1}", e.zoneId, e.workerId)); },
            &listening);
        workers->onSpawnWorker.Add(
            [this](const auto& e) { trace.push_back(Engine::Format("spawn {0} {1}", e.zoneId, e.workerId)); },
            &listening);
        workers->onUnloadWorker.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("unload {0} {1} {2} {3}", e.workerId, e.baseId,
                                               e.currencyAmount.currencyId, e.currencyAmount.amount));
            },
            &listening);
        currencies->onCredit.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("credit {0} {1}", e.currencyId, e.amount));
            },
            &listening);
        currencies->onDebit.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("debit {0} {1}", e.currencyId, e.amount));
            },
            &listening);
    }

    std::vector<std::int32_t> WorkerIds() const {
        std::vector<std::int32_t> ids;
        for (const WorkerData& w : record->workers) ids.push_back(w.workerId);
        return ids;
    }

    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    WorkerZoneDefinition* meadow = nullptr;
    WorkerZoneDefinition* heath = nullptr;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    WorkerZoneManager* workerZones = nullptr;
    WorkerManager* workers = nullptr;
    WorkerZoneData* record = nullptr;
    Trace trace;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

// Each purchase must leave the same four entries in the same order: debit, experience, build,
// spawn. A listener to the build event can thus rely on the price being paid and the queen
// rewarded.
TEST_F(WorkerManagerTest, BuyingPaysTheCountPriceAddsTheNextIdPaysTheQueenThenAnnouncesUpToTheMaximum) {
    WorkerManager& m = Start();
    m.SetQueen(std::make_unique<TraceQueen>(trace, 0));
    currencies->Credit(1, 200);
    Listen();

    for (int bought = 0; bought < 3; ++bought) {
        SCOPED_TRACE(bought);
        EXPECT_TRUE(m.CanBuildWorker(2));
        m.BuildWorker(2);
    }
    EXPECT_EQ(WorkerIds(), (std::vector<std::int32_t>{1, 2, 3}));
    for (const WorkerData& w : record->workers) {
        EXPECT_EQ(w.workerType, 2);
        // A bought worker's own zoneId stays 0; the zone it belongs to is the one whose record
        // holds it.
        EXPECT_EQ(w.zoneId, 0);
        EXPECT_EQ(w.load, 0);
    }
    // The first worker is free.
    EXPECT_EQ(trace, (Trace{"debit 1 0", "experience 2 7", "build 2 1", "spawn 2 1",   //
                            "debit 1 60", "experience 2 7", "build 2 2", "spawn 2 2",  //
                            "debit 1 100", "experience 2 7", "build 2 3", "spawn 2 3"}));
    // 200 - 0 - 60 - 100 = 40.
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 40);

    // Full: the fourth is refused, whatever the balance.
    currencies->Credit(1, 1e9);
    trace.clear();
    EXPECT_FALSE(m.CanBuildWorker(2));
    // BuildWorker makes its own check, so calling it without asking CanBuildWorker first must
    // change nothing and announce nothing.
    m.BuildWorker(2);
    EXPECT_EQ(WorkerIds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(trace.empty());
}

TEST_F(WorkerManagerTest, AWorkerThatCannotBePaidForIsNotBought) {
    WorkerManager& m = Start();
    m.SetQueen(std::make_unique<TraceQueen>(trace, 0));
    // Put straight into the record, which costs nothing and raises no event. One worker owned
    // makes the next price 60.
    record->workers.Add({1, 0, 2, 0});
    currencies->Credit(1, 59.5);
    Listen();
    EXPECT_EQ(m.GetWorkerBuildCosts(2), (CurrencyAmount{1, 60}));
    EXPECT_FALSE(m.CanBuildWorker(2));
    m.BuildWorker(2);
    EXPECT_EQ(WorkerIds(), (std::vector<std::int32_t>{1}));
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 59.5);
    EXPECT_TRUE(trace.empty());

    // 59.5 + 0.5 is exactly 60 in binary floating point, so this tests the boundary: a balance
    // equal to the price is enough and leaves 0.
    currencies->Credit(1, 0.5);
    EXPECT_TRUE(m.CanBuildWorker(2));
    m.BuildWorker(2);
    EXPECT_EQ(WorkerIds(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 0);
}

TEST_F(WorkerManagerTest, PastTheLastCostRowNoBalanceCanBuyAWorker) {
    // Room for ten, so that with three workers a refusal can come from the price alone and not
    // from a full zone.
    meadow->maxWorkers = 10;
    WorkerManager& m = Start();
    for (std::int32_t id : {1, 2, 3}) record->workers.Add({id, 0, 2, 0});
    currencies->Credit(1, 1e300);
    // A count without a cost row is priced at the largest double, about 1.8e308, which even the
    // 1e300 credited above does not reach.
    EXPECT_EQ(m.GetWorkerBuildCosts(2), (CurrencyAmount{1, std::numeric_limits<double>::max()}));
    EXPECT_FALSE(m.CanBuildWorker(2));
    m.BuildWorker(2);
    EXPECT_EQ(m.GetNumWorkers(2), 3);
}

// The saved ids 1 and 3 leave a gap on purpose. Counting would give 2 + 1 = 3, an id already in
// use, while the largest id plus one gives 4. The price still follows the count: two workers, so
// 100.
TEST_F(WorkerManagerTest, AfterARestartTheNextWorkerTakesTheLargestSavedIdPlusOne) {
    WorkerZoneData saved;
    saved.zoneId = 2;
    saved.workers.Add({1, 0, 2, 4.5});
    saved.workers.Add({3, 0, 2, 0});
    // Added before Start(), since the worker-zone manager makes a new record only for a zone that
    // has none; this one is then kept and becomes `record`.
    game.gameState->workerZoneDataCollection().Add(saved);
    WorkerManager& m = Start();
    currencies->Credit(1, 100);
    EXPECT_EQ(m.GetNumWorkers(2), 2);
    EXPECT_EQ(m.GetWorkerBuildCosts(2), (CurrencyAmount{1, 100}));
    m.BuildWorker(2);
    EXPECT_EQ(WorkerIds(), (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_EQ(record->workers.FindById(1)->load, 4.5);  // the saved ones are left as they were
}

TEST_F(WorkerManagerTest, AZoneWhoseWorkerTypeHasNoDefinitionSaysSoAndSellsNothing) {
    WorkerManager& m = Start();
    currencies->Credit(1, 1000);
    // Capturing starts after Start() because the worker-zone manager logs a warning of its own as
    // it wakes, which would upset the total counted below.
    Engine::LogCapture log;
    EXPECT_FALSE(m.CanBuildWorker(3));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Invalid workerType: 99 for zoneId: 3"), 1);
    m.BuildWorker(3);  // its own test says so again
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Invalid workerType: 99 for zoneId: 3"), 2);
    EXPECT_EQ(m.GetNumWorkers(3), 0);
    EXPECT_EQ(m.GetWorkerBuildCosts(3), (CurrencyAmount{}));
    EXPECT_EQ(m.GetWorkerExperience(3), 0);

    // No zone at all: no warning, nothing to buy.
    EXPECT_FALSE(m.CanBuildWorker(7));
    // Still the two from CanBuildWorker and BuildWorker: neither asking for zone 3's price and
    // experience nor asking about the unknown zone 7 has added one.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 2u);
    EXPECT_EQ(m.GetNumWorkers(7), 0);
    EXPECT_EQ(m.GetMaxWorkers(7), 0);
    EXPECT_EQ(m.GetMaxWorkers(2), 3);
}

TEST_F(WorkerManagerTest, TheWorkersLevelIsTheZonesHighestBaseLevel) {
    WorkerManager& m = Start();
    workerZones->SetMood(2, 1e6);  // a low mood: no bonus
    struct Case {
        std::vector<std::int32_t> baseLevels;
        std::int32_t level;
        double idleIncome, capacity, experience;
        float speed;
    };
    // These cases give the experience before the speed, unlike the level rows, where speed comes
    // first. Bases at levels 2 and 5 give 5, not a sum or an average, and a missing row gives 0
    // rather than the nearest row's values.
    for (const Case& c :
         {Case{{1}, 1, 2, 10, 7, 4}, Case{{2}, 2, 3, 15, 9, 5}, Case{{2, 5}, 5, 8, 40, 20, 0.5f},
          Case{{3}, 3, 0, 0, 0, 0}}) {  // no row for level 3
        SCOPED_TRACE(c.level);
        // Replaces the base added by Start(), so that just the levels of this case count.
        record->bases.items.clear();
        std::int32_t baseId = 2001;
        for (std::int32_t level : c.baseLevels) record->bases.Add({baseId++, 231, level});
        EXPECT_EQ(m.GetWorkerLevel(2), c.level);
        EXPECT_DOUBLE_EQ(m.GetWorkerIdleIncome(2, 2), c.idleIncome);
        EXPECT_DOUBLE_EQ(m.GetWorkerCapacity(2, 2), c.capacity);
        EXPECT_FLOAT_EQ(m.GetWorkerSpeed(2, 2), c.speed);
        EXPECT_DOUBLE_EQ(m.GetWorkerExperience(2), c.experience);
    }
    EXPECT_EQ(m.GetWorkerLevel(7), 0);
    EXPECT_EQ(m.GetWorkerIdleIncome(2, 99), 0);  // no definition of that type
    EXPECT_EQ(m.GetWorkerSpeed(2, 99), 0);
}

TEST_F(WorkerManagerTest, TheMoodComesFromWorkersQueenAndMonumentsAndAbove0_9SpeedsWorkersUp) {
    WorkerManager& m = Start();
    // Four workers in a zone for three: the maximum limits buying, while the mood counts the
    // records that are there.
    for (std::int32_t id : {1, 2, 3, 4}) record->workers.Add({id, 0, 2, 0});
    // The third value is the queen's level, read from here as long as no queen is connected.
    record->queenData = DataObjects::QueenData{2, 2, 3, 0};
    struct Case {
        double moodBase, total;
        float mood;
        bool bonus;
    };
    // With four workers and queen level 3, 16 + 9 = 25 is added to the base mood. A base of 65
    // gives 90 / 100, exactly the threshold and so no bonus; 67 gives 92 / 100 and earns it.
    for (const Case& c : {
             Case{100, 0, 1, true},         // no monument mood: full mood
             Case{100, 500, 0.25f, false},  // (100 + 4^2 + 3^2) / 500
             Case{100, 100, 1, true},       // clamped from above
             Case{-300, 100, 0, false},     // clamped from below
             Case{65, 100, 0.9f, false},    // the bonus needs more than 0.9
             Case{67, 100, 0.92f, true},
         }) {
        SCOPED_TRACE(c.total);
        meadow->moodBase = c.moodBase;
        workerZones->SetMood(2, c.total);
        EXPECT_FLOAT_EQ(m.GetMood(2), c.mood);
        EXPECT_DOUBLE_EQ(m.GetMoodBonusSpeed(2), c.bonus ? 0.25 : 0);
        EXPECT_DOUBLE_EQ(m.GetMoodBonusIdleIncome(2), c.bonus ? 0.25 : 0);
        // The bonus is a quarter on top of the level's value: 4 * 1.25 = 5 for speed and 2 * 1.25
        // = 2.5 for income.
        EXPECT_FLOAT_EQ(m.GetWorkerSpeed(2, 2), c.bonus ? 5 : 4);
        EXPECT_DOUBLE_EQ(m.GetWorkerIdleIncome(2, 2), c.bonus ? 2.5 : 2);
        EXPECT_DOUBLE_EQ(m.GetWorkerCapacity(2, 2), 10);  // capacity has no bonus
    }

    // A connected queen is asked for her level instead of the record.
    meadow->moodBase = 100;
    workerZones->SetMood(2, 500);
    m.SetQueen(std::make_unique<TraceQueen>(trace, 10));
    // 100 + 4^2 + 10^2 = 216. Had the record's level 3 still been used, the result would be 125 /
    // 500.
    EXPECT_FLOAT_EQ(m.GetMood(2), 216.0f / 500);
    EXPECT_EQ(m.GetMood(7), 0);
}

// The values a bee sets out with are kept per zone: each change they follow from must show on the next ask.
TEST_F(WorkerManagerTest, TheKeptWorkerValuesFollowEveryChangeTheyComeFrom) {
    WorkerManager& m = Start();
    meadow->moodBase = 100;
    workerZones->SetMood(2, 120);  // 100 / 120: no bonus yet
    struct Step {
        const char* what;
        std::function<void()> change;
        float speed;
    };
    // The steps build on each other, so their order matters. Three workers lift the mood to 109 /
    // 120, about 0.91, and the bonus turns speed 4 into 5; base level 2 gives 5 * 1.25 = 6.25;
    // queen level 6 brings 145 / 150, about 0.97, and the bonus back. The record is changed
    // directly, without SetMood and its event, so kept values must be checked against the data
    // itself and not wait to be told.
    const std::vector<Step> steps = {
        {"as started", [] {}, 4},
        {"three workers",
         [&] {
             for (std::int32_t id : {1, 2, 3}) record->workers.Add({id, 0, 2, 0});
         },
         5},
        {"base level 2", [&] { record->bases.FindById(2001)->level = 2; }, 6.25f},
        {"a larger mood total", [&] { record->moodTotal = 150; }, 5},  // 109 / 150
        {"queen level 6",
         [&] {
             record->queenData = DataObjects::QueenData{2, 2, 6, 0};
         },
         6.25f},
        {"new content",
         [&] {
             DataObjects::WorkerDefinitions other;
             other.workerDefinitions.resize(1);
             other.workerDefinitions[0].workerType = 2;
             other.workerDefinitions[0].levels = {{1, 1, 1, 1, 0, 1}, {2, 7, 70, 8, 0, 1}};
             // Replaces the definitions under the same name while the manager runs. Zone, level
             // and mood stay as they were, so the new speed, 8 * 1.25 = 10, can show only if the
             // content is part of the comparison.
             Engine::Assets::SetDefinition("workers", other);
         },
         10},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const WorkerManager::WorkerValues kept = m.GetWorkerValues(2, 2);
        EXPECT_FLOAT_EQ(kept.speed, step.speed);
        EXPECT_EQ(kept.speed, m.GetWorkerSpeed(2, 2));
        EXPECT_EQ(kept.capacity, m.GetWorkerCapacity(2, 2));
        EXPECT_EQ(kept.idleIncome, m.GetWorkerIdleIncome(2, 2));
        EXPECT_EQ(m.GetWorkerValues(2, 2).speed, kept.speed);  // asked again, unchanged
    }
    // Another zone keeps its own: zone 3's type has no definition.
    EXPECT_EQ(m.GetWorkerValues(3, 99).speed, 0);
    EXPECT_FLOAT_EQ(m.GetWorkerValues(2, 2).speed, 10);
}

TEST_F(WorkerManagerTest, TheZonesWorkerIncomeIsEveryWorkersIncomeInTheZonesCurrency) {
    WorkerManager& m = Start();
    meadow->currencyId = 4;
    // Without workers the amount is 0 but the zone's currency is still named.
    EXPECT_EQ(m.GetIdleIncomeZone(2), (CurrencyAmount{4, 0}));
    record->workers.Add({1, 0, 2, 0});
    record->workers.Add({2, 0, 2, 0});
    record->workers.Add({3, 0, 99, 0});  // no definition: earns nothing
    workerZones->SetMood(2, 1e6);
    // The huge mood total rules out the bonus: 2 + 2 + 0 = 4. With a total of 0 below, the mood is
    // full and the sum is 2 * 2.5 = 5.
    EXPECT_EQ(m.GetIdleIncomeZone(2), (CurrencyAmount{4, 4}));
    workerZones->SetMood(2, 0);
    EXPECT_EQ(m.GetIdleIncomeZone(2), (CurrencyAmount{4, 5}));
}

TEST_F(WorkerManagerTest, ADeliveryCreditsTheLoadOnceEmptiesTheWorkerAndIsAnnounced) {
    WorkerManager& m = Start();
    // More than the capacity of 10 at this level: a delivery credits what is aboard and does not
    // cut it to the capacity.
    record->workers.Add({1, 0, 2, 45});
    Listen();
    m.UnloadWorker(2, 1, 2001);
    // The credit comes before the announcement, so a listener to the delivery already finds the
    // new balance.
    EXPECT_EQ(trace, (Trace{"credit 1 45", "unload 1 2001 1 45"}));
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 45);
    EXPECT_EQ(record->workers.FindById(1)->load, 0);

    // Again with nothing aboard: a delivery of 0, still announced.
    trace.clear();
    m.UnloadWorker(2, 1, 2001);
    EXPECT_EQ(trace, (Trace{"credit 1 0", "unload 1 2001 1 0"}));
}

TEST_F(WorkerManagerTest, ADeliveryAtAnotherZonesBaseOrOfAnUnknownWorkerDoesNothing) {
    WorkerManager& m = Start();
    record->workers.Add({1, 0, 2, 45});
    record->workers.Add({2, 0, 99, 30});  // its type has no definition
    Listen();
    // The base id is looked up in the map built from the templates: 3001 leads to zone 3, which is
    // not the worker's zone 2, and 4242 leads to -1.
    m.UnloadWorker(2, 1, 3001);  // zone 3's base
    m.UnloadWorker(2, 1, 4242);  // no zone has it
    m.UnloadWorker(2, 9, 2001);  // no such worker
    m.UnloadWorker(2, 2, 2001);
    m.UnloadWorker(3, 1, 3001);  // zone 3 has no worker 1
    EXPECT_TRUE(trace.empty());
    // A refused delivery keeps the load aboard, so nothing is lost and a later one at the right
    // base can still credit it.
    EXPECT_EQ(record->workers.FindById(1)->load, 45);
    EXPECT_EQ(record->workers.FindById(2)->load, 30);
    EXPECT_DOUBLE_EQ(currencies->GetAmount(1), 0);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
