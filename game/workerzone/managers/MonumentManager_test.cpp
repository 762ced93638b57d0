/*
 * Tests the monument rules against real currency, zone, worker-zone and building managers, fed by
 * small templates and definitions made for the purpose. The constructor prepares the content,
 * Start adds the services in the order they depend on each other, and saved data has to be put in
 * between the two. Queen experience and research are replaced by lambdas, so neither manager is
 * needed. Upgrade events, experience and mood changes go into one trace, which shows their order.
 * The mood formula is tested on its own, without any services.
 */
#include "game/workerzone/managers/MonumentManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TempContent.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/managers/BuildingManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::MonumentData;
using DataObjects::WorkerZoneDefinition;

// Zone 2 holds a stone (type 241, built at level 1 in the template), an arch (type 242, an empty site) and
// a site whose type has no definition; zone 3 holds one more stone. Honey (currency 1) pays for them.
class MonumentManagerTest : public ::testing::Test {
protected:
    // Prepares content only; no service exists until Start. A test can therefore still add a save
    // first.
    MonumentManagerTest() {
        // The arch and the odd site sit one level deeper than the stone, so the search for
        // components has to go below the zone's direct children. Both leave out the initial level
        // and start at 0.
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Stone", "components": [
                  { "type": "MonumentComponent", "monumentId": 2301, "monumentType": 241, "initialLevel": 1 } ] },
              { "name": "Sites", "children": [
                  { "name": "Arch", "components": [
                      { "type": "MonumentComponent", "monumentId": 2302, "monumentType": 242 } ] },
                  { "name": "Odd", "components": [
                      { "type": "MonumentComponent", "monumentId": 2303, "monumentType": 999 } ] } ] } ] })");
        // Uses the same type as the meadow's stone but gives no initial level, so this one starts
        // as an empty site at level 0.
        content.Write("templates/zones/heath.json", R"({ "name": "Heath",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [ { "name": "Stone", "components": [
                { "type": "MonumentComponent", "monumentId": 3301, "monumentType": 241 } ] } ] })");
        // Three rows make 3 the last level. Going from level 1 to 2 costs row 2's 300, gives 20
        // experience and lifts the mood from 50 to 120.
        content.Write("definitions/b/stone.json", R"({ "type": "MonumentDefinition", "buildingType": 241,
            "currencyIdCosts": 1, "researchId": 4, "queenLevel": 2, "levels": [
              { "level": 1, "experience": 10, "mood": 50, "costs": 100 },
              { "level": 2, "experience": 20, "mood": 120, "costs": 300 },
              { "level": 3, "experience": 30, "mood": 200, "costs": 600 } ] })");
        // Its queen level 5 is higher than the stone's 2, so one queen at level 4 can unlock the
        // one and not the other.
        content.Write("definitions/b/arch.json", R"({ "type": "MonumentDefinition", "buildingType": 242,
            "currencyIdCosts": 1, "researchId": 5, "queenLevel": 5, "levels": [
              { "level": 1, "experience": 15, "mood": 70, "costs": 200 },
              { "level": 2, "experience": 25, "mood": 120, "costs": 400 } ] })");
        // Type 999 is deliberately in neither definition, which leaves site 2303 with a record but
        // nothing to buy.
        content.Write("definitions/buildings.json", R"({ "buildingDefinitions": [ "b/stone", "b/arch" ] })");

        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2",
                                                                         WorkerZone(2, "zones/meadow"));
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone3",
                                                                         WorkerZone(3, "zones/heath"));
        Zone::DataObjects::ZoneDefinitions zones;
        zones.zoneDefinitions = {Engine::AssetRef<Zone::DataObjects::ZoneDefinition>("zone2"),
                                 Engine::AssetRef<Zone::DataObjects::ZoneDefinition>("zone3")};
        Engine::Assets::SetDefinition("zones", zones);
        Currency::DataObjects::CurrencyDefinitions currencies;
        // Each test starts with 1000 honey, the figure that the balances below are counted from.
        currencies.items = {{1, "Honey", {}, 1000, -1}};
        Engine::Assets::SetDefinition("currencies", currencies);
    }

    static std::shared_ptr<WorkerZoneDefinition> WorkerZone(int id, const std::string& prefab) {
        auto d = std::make_shared<WorkerZoneDefinition>();
        d->zoneId = id;
        d->zonePrefab = Engine::AssetRef<Engine::Template>(prefab);
        return d;
    }

    // The monuments are added last, because on waking they look up the currencies, worker zones
    // and buildings. The returned manager is already listened to.
    MonumentManager& Start() {
        currencies = &game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<WorkerZoneManager>("WorkerZones");
        game.AddService<BuildingManager>("Buildings", [](auto& m) {
            m.buildingDefinitions = Engine::AssetRef<DataObjects::BuildingDefinitions>("buildings");
        });
        MonumentManager& m = game.AddService<MonumentManager>("Monuments");
        // No queen manager is added in this world, so waking leaves the callback empty and this
        // recorder takes its place.
        m.addQueenExperience = [this](std::int32_t zoneId, double experience) {
            trace.push_back(Engine::Format("queen {0} {1}", zoneId, experience));
        };
        m.onUpgradeMonument.Add(
            [this](const auto& e) { trace.push_back(Engine::Format("upgrade {0}", e.monumentId)); },
            &listening);
        // The total is read back inside the handler, which shows that it is stored before the
        // change is announced.
        workerZones->onMoodChange.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("mood {0} {1}", e.zoneId, workerZones->GetMood(e.zoneId)));
            },
            &listening);
        return m;
    }

    // A copy in stored order. The zone must have a record, as the pointer isn't tested.
    std::vector<MonumentData> Records(std::int32_t zoneId) const {
        const auto& monuments = workerZones->FindWorkZoneDataById(zoneId)->monuments;
        return {monuments.begin(), monuments.end()};
    }

    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    Currency::Managers::CurrencyManager* currencies = nullptr;
    WorkerZoneManager* workerZones = nullptr;
    std::vector<std::string> trace;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

// Zone 3 comes from a save and zone 2 from its template alone, so both ways of getting a record
// are seen in one start.
TEST_F(MonumentManagerTest, StartUpCreatesEachMissingRecordOnceAndNeverOverwritesOne) {
    DataObjects::WorkerZoneData saved;
    saved.zoneId = 3;
    saved.moodTotal = 40;
    // Level 3 differs from the template's 0, so an overwritten record would be noticed.
    saved.monuments.Add({3301, 241, 3});
    game.gameState->workerZoneDataCollection().Add(saved);

    MonumentManager& monuments = Start();
    EXPECT_EQ(Records(2), (std::vector<MonumentData>{{2301, 241, 1}, {2302, 242, 0}, {2303, 999, 0}}));
    EXPECT_EQ(Records(3), (std::vector<MonumentData>{{3301, 241, 3}}));
    // The total is not recomputed at start: the stone built in the template counts from the first upgrade.
    EXPECT_EQ(workerZones->GetMood(2), 0);
    // The saved 40 stays although a stone at level 3 is worth 200: waking leaves the stored total
    // alone.
    EXPECT_EQ(workerZones->GetMood(3), 40);
    EXPECT_EQ(monuments.GetMonumentData(2302)->monumentType, 242);

    // Played on, then started again: nothing is added twice and nothing is reset.
    monuments.GetMonumentData(2301)->level = 2;
    // Waking a second manager over the same records repeats the set-up. The stone must stay at
    // level 2 and not fall back to the template's 1.
    game.AddService<MonumentManager>("MonumentsAgain");
    EXPECT_EQ(Records(2), (std::vector<MonumentData>{{2301, 241, 2}, {2302, 242, 0}, {2303, 999, 0}}));
    EXPECT_EQ(Records(3), (std::vector<MonumentData>{{3301, 241, 3}}));
}

TEST_F(MonumentManagerTest, AnUpgradeDebitsRaisesThenGivesExperienceThenSumsTheZonesMood) {
    MonumentManager& monuments = Start();
    // Set directly, so neither honey nor the mood total has moved yet. The upgrade then goes from
    // level 1 to 2.
    monuments.GetMonumentData(2302)->level = 1;
    ASSERT_TRUE(monuments.CanUpgradeMonument(2302));

    monuments.UpgradeMonument(2302);
    // Row 2 of the arch costs 400, and 1000 - 400 leaves 600.
    EXPECT_EQ(currencies->GetAmount(1), 600);
    EXPECT_EQ(monuments.GetMonumentData(2302)->level, 2);
    // Stone at level 1 (50) and arch at level 2 (120); the undefined site adds nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"upgrade 2302", "queen 2 25", "mood 2 170"}));
    EXPECT_EQ(workerZones->GetMood(2), 170);
    // The stone in zone 3 is at level 0 and its total has not been touched.
    EXPECT_EQ(workerZones->GetMood(3), 0);

    // Zone 3's stone is upgraded from its empty site: only its own zone's total changes.
    trace.clear();
    // From level 0 to 1 the values of row 1 apply: 10 experience and a mood of 50. The 600 honey
    // left covers its price of 100.
    monuments.UpgradeMonument(3301);
    EXPECT_EQ(trace, (std::vector<std::string>{"upgrade 3301", "queen 3 10", "mood 3 50"}));
    EXPECT_EQ(workerZones->GetMood(2), 170);
}

TEST_F(MonumentManagerTest, WhatCannotBeBoughtChangesNothingAndRaisesNothing) {
    MonumentManager& monuments = Start();
    monuments.GetMonumentData(2301)->level = 3;  // the stone's last row
    ASSERT_TRUE(currencies->Debit(1, 850));      // 150 left: the arch's 200 is out of reach
    struct Case {
        const char* what;
        std::int32_t monumentId;
    };
    // Each id fails for a different reason. Honey isn't what stops the first: at the last level
    // there is no further row to buy.
    for (const Case& c : {Case{"at its maximum level", 2301}, Case{"too dear", 2302},
                          Case{"without a definition", 2303}, Case{"no such monument", 4711}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(monuments.CanUpgradeMonument(c.monumentId));
        // Called despite the refusal, to show that the upgrade makes the same test itself.
        monuments.UpgradeMonument(c.monumentId);
    }
    // Not even a mood change may appear, since the total is recomputed only after a successful
    // purchase.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(currencies->GetAmount(1), 150);
    EXPECT_EQ(Records(2), (std::vector<MonumentData>{{2301, 241, 3}, {2302, 242, 0}, {2303, 999, 0}}));

    // The queen's level is no part of the test: the arch (queen level 5) is buyable once affordable.
    workerZones->FindWorkZoneDataById(2)->queenData = DataObjects::QueenData{2, 2, 4, 0};
    // 150 + 50 gives 200, exactly the price of the arch's first level, so an equal balance is
    // enough.
    currencies->Credit(1, 50);
    EXPECT_TRUE(monuments.CanUpgradeMonument(2302));
    EXPECT_FALSE(monuments.IsMonumentUnlocked(2302));
}

TEST_F(MonumentManagerTest, PricesExperienceAndLevelLimitsReadTheNextRow) {
    MonumentManager& monuments = Start();
    // The stone stands at level 1, so both price and experience come from row 2.
    EXPECT_EQ(monuments.GetMonumentUpgradeCosts(2301), (CurrencyAmount{1, 300}));
    EXPECT_EQ(monuments.GetMonumentExperience(2301), 20);
    // The arch at level 0 reads row 1.
    EXPECT_EQ(monuments.GetMonumentUpgradeCosts(2302), (CurrencyAmount{1, 200}));
    EXPECT_FALSE(monuments.IsMonumentMaxLevel(2301));

    monuments.GetMonumentData(2301)->level = 3;
    EXPECT_TRUE(monuments.IsMonumentMaxLevel(2301));
    // The currency is still the stone's own, since only the row is missing.
    EXPECT_EQ(monuments.GetMonumentUpgradeCosts(2301), (CurrencyAmount{1, 0}));  // no row for level 4
    EXPECT_EQ(monuments.GetMonumentExperience(2301), 0);

    // Without a definition or a record there is nothing to pay and nothing to reach.
    EXPECT_EQ(monuments.GetMonumentUpgradeCosts(2303), CurrencyAmount{});
    EXPECT_EQ(monuments.GetMonumentUpgradeCosts(4711), CurrencyAmount{});
    // Not being at the maximum doesn't make a monument buyable: without a definition there is no
    // maximum to compare with.
    EXPECT_FALSE(monuments.IsMonumentMaxLevel(2303));
    EXPECT_FALSE(monuments.IsMonumentMaxLevel(4711));
    EXPECT_EQ(monuments.GetMonumentData(4711), nullptr);
    EXPECT_EQ(monuments.FindMonumentDefinition(242)->queenLevel, 5);
    EXPECT_EQ(monuments.FindMonumentDefinition(999), nullptr);
}

TEST_F(MonumentManagerTest, AMonumentUnlocksWhenTheZonesQueenReachesItsLevel) {
    MonumentManager& monuments = Start();
    EXPECT_FALSE(monuments.IsMonumentUnlocked(2301));  // the zone has no queen yet

    // A reference to the live zone data, so changes to the queen count at once in the next call.
    auto& zone = *workerZones->FindWorkZoneDataById(2);
    zone.queenData = DataObjects::QueenData{2, 2, 4, 0};
    struct Case {
        std::int32_t monumentId;
        bool unlocked;
    };
    for (const Case& c : {Case{2301, true},      // queen level 2 needed
                          Case{2302, false},     // 5 needed, the queen has 4
                          Case{2303, false},     // no definition
                          Case{4711, false}}) {  // no record
        SCOPED_TRACE(c.monumentId);
        EXPECT_EQ(monuments.IsMonumentUnlocked(c.monumentId), c.unlocked);
    }
    // Raised from 4 to exactly the level the arch requires, which shows that reaching it is
    // enough.
    zone.queenData->level = 5;
    EXPECT_TRUE(monuments.IsMonumentUnlocked(2302));
    EXPECT_FALSE(monuments.IsMonumentUnlocked(3301));  // zone 3's queen is still missing
}

TEST_F(MonumentManagerTest, OnlyMonumentsWhoseResearchIsDoneAreListed) {
    MonumentManager& monuments = Start();
    // Nothing can be researched while no research is connected.
    EXPECT_TRUE(monuments.GetResearchedMonumentIds(2).empty());

    // Stands in for the research manager's data. Research 4 belongs to the stone's type and 5 to
    // the arch's, as set in their definitions.
    Research::DataObjects::ResearchDataCollection researches;
    researches.Add({4, 1});  // the stone's
    researches.Add({5, 0});  // the arch's, not bought
    // Captures the collection by reference, so the level changed further down is seen without
    // connecting again.
    monuments.getResearchDataById = [&](std::int32_t researchId) { return researches.FindById(researchId); };
    monuments.GetMonumentData(2302)->level = 2;  // built or not, its research decides
    EXPECT_EQ(monuments.GetResearchedMonumentIds(2), (std::vector<std::int32_t>{2301}));
    // Research belongs to the type, not to the single monument: zone 3's stone is listed too,
    // although its site is still empty.
    EXPECT_EQ(monuments.GetResearchedMonumentIds(3), (std::vector<std::int32_t>{3301}));
    // Zone 7 has no definition, so there are no monument ids to go through.
    EXPECT_TRUE(monuments.GetResearchedMonumentIds(7).empty());

    // Level 1 is enough to count as done. The arch then follows the stone, in the order of the
    // template.
    researches.FindById(5)->level = 1;
    EXPECT_EQ(monuments.GetResearchedMonumentIds(2), (std::vector<std::int32_t>{2301, 2302}));
}

TEST_F(MonumentManagerTest, RecomputingTheMoodOfAZoneWithoutARecordRaisesNothing) {
    MonumentManager& monuments = Start();
    // No zone has this id, so the sum is neither built nor stored and no event follows.
    monuments.UpdateMood(7);
    EXPECT_TRUE(trace.empty());
    // Without any purchase the stone's 50 from the template now enters the total; the other two
    // sites add nothing.
    monuments.UpdateMood(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"mood 2 50"}));
}

// The quotient is clamped to 1 from above, so the mood stays perfect until the total exceeds the
// numerator and falls from there.
TEST(MonumentMood, TheMoodFallsAsTheMonumentsTotalOutgrowsTheZonesNumerator) {
    WorkerZoneDefinition zone;  // base 100, both exponents 2
    struct Case {
        double moodBase;
        double workerExponent;
        std::int32_t workers, queenLevel;
        double total;
        float mood;
        bool bonus;
    };
    // For 3 workers and a queen at level 2 the numerator is 100 + 3^2 + 2^2 = 113. A total of 113
    // still gives 1 and 200 gives 0.565. The rows with 90 lie on either side of the threshold: 90
    // / 100 is just 0.9, while 90 / 99.9 is about 0.901.
    const Case cases[] = {
        {100, 2, 3, 2, 0, 1, true},  // no monument mood: perfectly happy
        {100, 2, 3, 2, 113, 1, true},
        {100, 2, 3, 2, 120, 113.0f / 120.0f, true},  // about 0.94
        {100, 2, 3, 2, 200, 0.565f, false},
        {100, 2, 3, 2, 1e300, 0, false},
        {90, 2, 0, 0, 100, 0.9f, false},  // exactly at the threshold: no bonus
        {90, 2, 0, 0, 99.9, 90.0f / 99.9f, true},
        {100, 3, 2, 1, 218, 0.5f, false},  // 100 + 2^3 + 1^2
        {0, 2, 0, 0, 0, 1, true},          // 0 / 0 is no NaN
        {0, 2, 0, 0, 50, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.moodBase << " " << c.workers << " " << c.queenLevel << " / " << c.total);
        // Only the base and the workers' exponent vary between cases; the queen level's exponent
        // keeps its default of 2 throughout.
        zone.moodBase = c.moodBase;
        zone.moodWorkerExponent = c.workerExponent;
        const float mood = MonumentManager::ComputeMood(zone, c.workers, c.queenLevel, c.total);
        EXPECT_FLOAT_EQ(mood, c.mood);
        // Uses the computed mood and not the expected one, so the case at the threshold also
        // checks that rounding to float doesn't push it over.
        EXPECT_EQ(MonumentManager::IsMoodBonusActive(mood), c.bonus);
    }
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
