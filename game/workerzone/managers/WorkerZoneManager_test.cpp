/*
 * Tests how WorkerZoneManager picks the worker zones out of the zone manager's list, creates their
 * saved records, maps building ids back to zones and stores moods. The fixture's constructor
 * writes the prefab templates and registers the zone definitions; a test may then seed the game
 * state, and Start() brings up the services last. That order matters, because the missing records
 * are created during Start() and saved ones must already be there to be kept. After that the tests
 * compare the manager's answers with the records in the game state.
 */
#include "game/workerzone/managers/WorkerZoneManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/TempContent.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using DataObjects::WorkerZoneData;
using DataObjects::WorkerZoneDefinition;
using Zone::DataObjects::ZoneDefinition;

// Zones as the zone manager lists them: the base zone 1, worker zones 2 and 3, and worker zone 5 whose
// template lacks a worker-zone component.
class WorkerZoneManagerTest : public ::testing::Test {
protected:
    // Runs before each test body, so templates and definitions exist by the time Start() reads
    // them. Meadow's generators sit one level deeper than its other buildings, under "Fields", so
    // finding 2101 proves that the search goes below the root's direct children.
    WorkerZoneManagerTest() {
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Hive", "components": [ { "type": "BaseComponent", "baseId": 2001 } ] },
              { "name": "Fields", "children": [
                  { "name": "G1", "components": [ { "type": "GeneratorComponent", "generatorId": 2101 } ] },
                  { "name": "G2", "components": [ { "type": "GeneratorComponent", "generatorId": 2102 } ] } ] },
              { "name": "S1", "components": [ { "type": "StorageComponent", "storageId": 2201 } ] },
              { "name": "M1", "components": [ { "type": "MonumentComponent", "monumentId": 2301 } ] } ] })");
        // Heath reuses generator 2102 by mistake: the later zone gets it.
        content.Write("templates/zones/heath.json", R"({ "name": "Heath",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Hive", "components": [ { "type": "BaseComponent", "baseId": 3001 } ] },
              { "name": "G1", "components": [ { "type": "GeneratorComponent", "generatorId": 2102 } ] },
              { "name": "S1", "components": [ { "type": "StorageComponent", "storageId": 3201 } ] } ] })");
        // The root has no WorkerZoneComponent, yet it holds a generator. Zone 5 must therefore
        // still be listed and get a record, while a lookup of generator 5101 must miss.
        content.Write("templates/zones/bare.json", R"({ "name": "Bare", "children": [
            { "name": "G", "components": [ { "type": "GeneratorComponent", "generatorId": 5101 } ] } ] })");

        // The base zone is a plain ZoneDefinition. The others are WorkerZoneDefinition objects
        // registered under the same base type, so a single list can hold both sorts.
        auto city = std::make_shared<ZoneDefinition>();
        city->zoneId = 1;
        Engine::Assets::SetDefinition<ZoneDefinition>("zone1", city);
        Engine::Assets::SetDefinition<ZoneDefinition>("zone2", WorkerZone(2, "zones/meadow"));
        Engine::Assets::SetDefinition<ZoneDefinition>("zone3", WorkerZone(3, "zones/heath"));
        Engine::Assets::SetDefinition<ZoneDefinition>("zone5", WorkerZone(5, "zones/bare"));
        Zone::DataObjects::ZoneDefinitions zones;
        // The ids are out of order on purpose: 2, 1, 5, 3 must come out as 2, 5, 3, which shows
        // that the base zone is skipped and that list order is kept instead of being sorted. Zone
        // 3 comes after zone 2, which makes it the "later" zone for generator 2102.
        for (const char* name : {"zone2", "zone1", "zone5", "zone3"})
            zones.zoneDefinitions.emplace_back(name);
        Engine::Assets::SetDefinition("zones", zones);
    }

    // The prefab is named without the "templates/" folder and the ".json" ending: "zones/meadow"
    // stands for the file templates/zones/meadow.json.
    static std::shared_ptr<WorkerZoneDefinition> WorkerZone(int id, const std::string& prefab) {
        auto d = std::make_shared<WorkerZoneDefinition>();
        d->zoneId = id;
        d->zonePrefab = Engine::AssetRef<Engine::Template>(prefab);
        return d;
    }

    // Call this after seeding the game state. The manager under test is added last, so the
    // currency and zone services are already present when it starts, and the zone manager has been
    // given its "zones" list.
    WorkerZoneManager& Start() {
        game.AddService<Currency::Managers::CurrencyManager>("Currencies");
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        return game.AddService<WorkerZoneManager>("WorkerZones");
    }

    // Declared before `game`, so it is destroyed after it and the template files outlast the
    // services that use them.
    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
};

TEST_F(WorkerZoneManagerTest, StartUpCreatesTheMissingZoneRecordsAndLeavesSavedOnesAlone) {
    // Zone 3 was played before.
    WorkerZoneData saved;
    // The values differ from a new record's defaults, so a start that reset or replaced this
    // record would fail the comparison below.
    saved.zoneId = 3;
    saved.moodTotal = 250;
    saved.generators.Add({2102, 311, 4, 17.5});
    saved.queenData = DataObjects::QueenData{3, 3, 2, 120};
    game.gameState->workerZoneDataCollection().Add(saved);

    // The capture has to exist before Start(), since the expected warning is logged while the
    // manager wakes.
    Engine::LogCapture log;
    WorkerZoneManager& zones = Start();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "AWAKE WORKZONEMANAGER"), 1);

    std::vector<std::int32_t> order;
    for (const auto* d : zones.GetWorkerZoneDefinitions()) order.push_back(d->zoneId);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 5, 3}));

    const auto& records = game.gameState->workerZoneDataCollection().items;
    std::vector<std::int32_t> recorded;
    for (const auto& r : records) recorded.push_back(r.zoneId);
    // Zone 3 stays first because its record was there before the start; the records for 2 and 5
    // are appended behind it in definition order.
    EXPECT_EQ(recorded, (std::vector<std::int32_t>{3, 2, 5}));  // none for the base zone
    EXPECT_EQ(*zones.FindWorkZoneDataById(3), saved);

    WorkerZoneData fresh;
    fresh.zoneId = 2;
    EXPECT_EQ(*zones.FindWorkZoneDataById(2), fresh);  // seven empty collections, no queen or booster
    EXPECT_FALSE(zones.FindWorkZoneDataById(2)->queenData.has_value());
    EXPECT_FALSE(zones.FindWorkZoneDataById(2)->boosterData.has_value());
    EXPECT_EQ(zones.FindWorkZoneDataById(1), nullptr);
    // Compares addresses, not contents: the manager must hand out the game state's own collection,
    // so that changes made through it reach the saved state.
    EXPECT_EQ(zones.workerZoneDataCollection(), &game.gameState->workerZoneDataCollection());
}

TEST_F(WorkerZoneManagerTest, EveryBuildingIdLeadsToTheZoneWhoseTemplateHoldsIt) {
    const WorkerZoneManager& zones = Start();
    struct Case {
        const char* kind;
        // A pointer to a const member function lets one table drive all four lookups, which share
        // the same signature.
        std::int32_t (WorkerZoneManager::*find)(std::int32_t) const;
        std::int32_t id, zoneId;
    };
    for (const Case& c : {
             // Each row spells out Case, since the element type of a braced list in a range-based
             // for has to be deduced from its entries.
             Case{"base", &WorkerZoneManager::FindZoneIdByBaseId, 2001, 2},
             Case{"base", &WorkerZoneManager::FindZoneIdByBaseId, 3001, 3},
             Case{"generator", &WorkerZoneManager::FindZoneIdByGeneratorId, 2101, 2},
             Case{"generator", &WorkerZoneManager::FindZoneIdByGeneratorId, 2102, 3},  // the later zone wins
             Case{"storage", &WorkerZoneManager::FindZoneIdByStorageId, 2201, 2},
             Case{"storage", &WorkerZoneManager::FindZoneIdByStorageId, 3201, 3},
             Case{"monument", &WorkerZoneManager::FindZoneIdByMonumentId, 2301, 2},
             // Ids no worker zone holds, ids of another kind, and a zone without a worker-zone component.
             Case{"storage", &WorkerZoneManager::FindZoneIdByStorageId, 9999, -1},
             Case{"storage", &WorkerZoneManager::FindZoneIdByStorageId, 2101, -1},
             Case{"monument", &WorkerZoneManager::FindZoneIdByMonumentId, 2001, -1},
             Case{"generator", &WorkerZoneManager::FindZoneIdByGeneratorId, 5101, -1},
         }) {
        // All rows share the one expectation below, so the trace is what tells which kind and id
        // failed.
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.id);
        // The inner parentheses are required: a call binds tighter than .* does.
        EXPECT_EQ((zones.*c.find)(c.id), c.zoneId);
    }

    EXPECT_EQ(zones.FindWorkZoneDefinitionByBaseId(2001)->zoneId, 2);
    EXPECT_EQ(zones.FindWorkZoneDefinitionByGeneratorId(2102)->zoneId, 3);
    EXPECT_EQ(zones.FindWorkZoneDefinitionByStorageId(3201)->zoneId, 3);
    EXPECT_EQ(zones.FindWorkZoneDefinitionByMonumentId(2301)->zoneId, 2);
    EXPECT_EQ(zones.FindWorkZoneDefinitionByStorageId(9999), nullptr);
    // -1 is what the FindZoneIdBy... lookups return for a miss, so passing such a result straight
    // on must give null, not some zone.
    EXPECT_EQ(zones.FindWorkZoneDefinitionById(-1), nullptr);
    EXPECT_EQ(zones.FindWorkZoneDefinitionById(1), nullptr);  // the base zone
    EXPECT_EQ(zones.FindWorkZoneDefinitionById(4), nullptr);
    // Zone 5 is a worker zone by its definition, even though no building lookup leads to it.
    EXPECT_EQ(zones.FindWorkZoneDefinitionById(5)->zoneId, 5);
}

TEST_F(WorkerZoneManagerTest, SettingTheMoodStoresTheTotalAndAnnouncesItOnce) {
    WorkerZoneManager& zones = Start();
    std::vector<std::int32_t> changed;
    // Declared after `changed`, so it is destroyed before the vector that its callback writes to.
    const Engine::Subscription listening =
        zones.onMoodChange.Add([&](const Events::MoodChangeEvent& e) { changed.push_back(e.zoneId); });

    zones.SetMood(2, 250);
    EXPECT_EQ(zones.GetMood(2), 250);
    EXPECT_EQ(zones.FindWorkZoneDataById(2)->moodTotal, 250);
    // The whole list is compared, so a second event for the same change would fail just as a
    // missing one would.
    EXPECT_EQ(changed, (std::vector<std::int32_t>{2}));

    // A zone without a record: nothing stored, nothing raised.
    zones.SetMood(1, 80);
    // -1 is also the result of a failed building lookup, so it has to be harmless here.
    zones.SetMood(-1, 80);
    EXPECT_EQ(zones.GetMood(1), 0);
    EXPECT_EQ(changed.size(), 1u);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
