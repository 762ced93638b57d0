/*
 * Checks the saved game state from outside: managers are woken in a world against a preference
 * store, changed, saved, and woken again from the same store. Waking reads one JSON text per
 * document key, and Save writes the records back under the same keys and flushes. The fixture's
 * fixed clock, current store and log capture are shared state, so a store has to hold its texts
 * before the manager that should read them is created. Comparisons between two managers rely on
 * both visiting their documents in the same order. The later tests cover damaged text, numbers out
 * of range, a manager that never loaded, and a locked SQLite file.
 */
#include "game/gamestate/GameStateManager.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>
#include <limits>

#include <filesystem>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/testing/TempContent.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Game::GameState::Managers {
namespace {

// The fixed time for each test. It ends up in saved data: a fresh idle-income record takes it as
// timeLastActive, and unreadable text is kept under a key ending in it, such as
// missions.broken-1700000000.
constexpr std::int32_t kNow = 1700000000;

// Listed in the order in which ForEachDocument visits the records, which the round-trip test
// compares element by element. A new document has to be added here at its place in that order, and
// to the exact-shape test, which checks its own count against this one.
const std::vector<std::string> kDocumentKeys = {"currencies", "resources",  "explorations", "missions",
                                                "researches", "basezones",  "workerzones",  "zones",
                                                "tutorial",   "idleincome", "tracking"};

// Members are destroyed in reverse order of declaration, so the world and its components go first,
// while the store and the log capture they may still use exist.
class GameStateManagerTest : public ::testing::Test {
protected:
    // Both have to be in place before Create: waking reads the current store, and a fresh
    // idle-income record reads the clock.
    void SetUp() override {
        Engine::UnixClock::Set(kNow);
        Engine::PreferenceStore::SetCurrent(&store);
    }
    // The clock is reached through static functions, so a time set here would otherwise carry over
    // into the next test of the same process.
    void TearDown() override {
        Engine::UnixClock::Release();
        Engine::UnixClock::SetSource(nullptr);
    }

    // A save store woken the way the service container wakes it: as a component joining the scene.
    GameStateManager& Create() { return world.CreateObject("GameState").AddComponent<GameStateManager>(); }

    // Declared first so that it already captures when a manager wakes; several tests count the
    // warnings of that very moment.
    Engine::LogCapture log;
    Engine::MemoryPreferenceStore store;
    Engine::World world;
};

// Something other than the default in every field of every document, with the values that break a careless
// writer: 0.1, 1e300, negative ints, int extremes, floats with a fraction, an id kept as text.
void Populate(GameStateManager& m) {
    // 0.1 has no exact binary form, so it returns equal only if enough digits are written. 1e300
    // is far beyond a float, so a detour through float would lose it.
    m.currencyQuantityCollection().Add({101, 0.1});
    m.currencyQuantityCollection().Add({102, 1e300});
    m.resourceQuantityCollection().Add({1, 7});
    // The largest 32-bit int: it must come back as it is, with no warning about its range.
    m.resourceQuantityCollection().Add({2, 2147483647});

    // The values follow the member order of the JSON: id 1, type 3, level 4, 2 accelerators,
    // start, end one hour later, then two resource amounts. Neighbouring numbers differ, so
    // swapped members would show.
    m.explorationBeeDataCollection().Add({1, 3, 4, 2, kNow, kNow + 3600, {{1, 5}, {2, 1}}});

    // One mission still running at 3 of 5 and one finished at 8 of 8 and collected, so both values
    // of the flag are written.
    m.missionDataCollection().Add({1, 10, kNow, kNow + 86400, 3, 5, 250, false});
    m.missionDataCollection().Add({2, 11, kNow - 10, kNow + 86390, 8, 8, 1e300, true});
    // The counter holds the last id handed out, so with missions 1 and 2 added by hand it is set
    // to 2 here. Left at 0, GetNextMissionId would give out 1 again.
    m.missionDataCollection().missionIdAutoIncrement = 2;

    m.researchDataCollection().Add({501, 1});
    // A negative id checks that the sign survives and that ids are not taken as unsigned.
    m.researchDataCollection().Add({-502, 1});

    BaseZone::DataObjects::BaseZoneData base{1, {}};
    // A building in the middle of an upgrade, started 600 seconds ago with 300 to go; the next one
    // is idle, with both times at 0.
    base.baseBuildings.Add({1001, 1, 2, 3, kNow - 600, kNow + 300});
    base.baseBuildings.Add({1002, 2, 0, 0, 0, 0});
    m.baseZoneDataCollection().Add(base);

    WorkerZone::DataObjects::WorkerZoneData zone;
    zone.zoneId = 2;
    // Filled member by member, unlike the short records above, because the zone nests seven lists
    // and two optional parts.
    zone.moodTotal = 0.1;
    zone.bases.Add({201, 1, 3});
    zone.generators.Add({211, 1, 2, 100.25});
    zone.generators.Add({212, 2, 0, 1e300});
    zone.monuments.Add({221, 1, 5});
    zone.resources.timeNextSpawn = kNow + 30;
    // 1.5 and -2.25 are exact in binary, while 0.1f in the next record is not. That one shows
    // whether a float survives being written as decimal text.
    zone.resources.Add({1, 102, {1.5f, -2.25f}});
    zone.resources.Add({2, 102, {0.1f, 1e6f}});
    zone.storages.Add({231, 0, 1, 4, 0.1});
    zone.workers.Add({1, 0, 1, 0.1});
    zone.workers.Add({2, 0, 1, 12345.678});
    zone.missions.Add({5, 2, 10});
    // Set apart from the list because its default is -1, meaning that no zone mission has started.
    zone.missions.currentZoneMissionId = 5;
    // Queen and booster are optional in memory and empty in a new zone, so they have to be
    // assigned to be compared as present.
    zone.queenData = WorkerZone::DataObjects::QueenData{2, 1, 4, 1234.5};
    zone.boosterData = WorkerZone::DataObjects::BoosterData{3, kNow + 7200};
    m.workerZoneDataCollection().Add(zone);
    WorkerZone::DataObjects::WorkerZoneData next;
    next.zoneId = 3;  // its first mission not started yet: current id -1
    next.queenData = WorkerZone::DataObjects::QueenData{3, 2, 0, 0};
    // A recharge time of -1 differs from the 0 that an absent booster is saved as, so the round
    // trip can tell the two apart.
    next.boosterData = WorkerZone::DataObjects::BoosterData{0, -1};
    m.workerZoneDataCollection().Add(next);

    m.zoneDataCollection().Add({1, true});
    m.zoneDataCollection().Add({2, true});
    m.zoneDataCollection().Add({3, false});

    m.tutorialDataCollection().Add({"tut_worker", true});
    // The quotes inside the id have to be escaped in the JSON text, or the whole tutorial document
    // would fail to read.
    m.tutorialDataCollection().Add({"tut_generator \"quoted\"", false});

    auto& idle = m.idleIncomeData();
    // Each value differs from a fresh record, which has timeLastActive at the current time,
    // timeReturn 0, timeCollected 1 and no bonus. That is why timeCollected is 0 here.
    idle.timeLastActive = kNow - 100;
    idle.timeReturn = kNow;
    idle.timeCollected = 0;
    idle.hasBonusApplied = true;
    // Zone 2 with its production of 12.5 and then its idle income of 0.1, both in currency 102.
    idle.zoneIdleIncomeDataCollection.Add({2, {102, 12.5}, {102, 0.1}});

    m.trackingData().numVideosWatched = 3;
}

// The records of `m` in document order, so that two stores can be compared document by document.
std::vector<const void*> Records(GameStateManager& m) {
    // The records have different types, so only their addresses are kept. A caller gets the type
    // back by visiting another manager in the same order and casting the entry at the same index.
    // The pointers refer into the manager and are good only while it lives.
    std::vector<const void*> records;
    m.ForEachDocument([&](const char*, const auto& record) { records.push_back(&record); });
    return records;
}

// With no keys in the store, every record keeps its defaults and no warning is logged, since a
// first start is not an error.
TEST_F(GameStateManagerTest, FirstStartHoldsEmptyRecordsAndTouchesNothing) {
    GameStateManager& m = Create();

    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "AWAKE GAMESTATEMANAGER"), 1);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
    EXPECT_TRUE(m.currencyQuantityCollection().items.empty());
    EXPECT_TRUE(m.resourceQuantityCollection().items.empty());
    EXPECT_TRUE(m.explorationBeeDataCollection().items.empty());
    EXPECT_TRUE(m.missionDataCollection().items.empty());
    EXPECT_EQ(m.missionDataCollection().missionIdAutoIncrement, 0);
    EXPECT_TRUE(m.researchDataCollection().items.empty());
    EXPECT_TRUE(m.baseZoneDataCollection().items.empty());
    EXPECT_TRUE(m.workerZoneDataCollection().items.empty());
    EXPECT_TRUE(m.zoneDataCollection().items.empty());
    EXPECT_TRUE(m.tutorialDataCollection().items.empty());
    // A fresh idle-income record is not all zeros: it starts at the current time and with
    // timeCollected at 1.
    EXPECT_EQ(m.idleIncomeData().timeLastActive, kNow);
    EXPECT_EQ(m.idleIncomeData().timeReturn, 0);
    EXPECT_EQ(m.idleIncomeData().timeCollected, 1);
    EXPECT_FALSE(m.idleIncomeData().hasBonusApplied);
    EXPECT_TRUE(m.idleIncomeData().zoneIdleIncomeDataCollection.items.empty());
    EXPECT_EQ(m.trackingData().numVideosWatched, 0);
    // Loading must not write defaults back; the store stays without keys and unflushed until a
    // save.
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(store.FlushCount(), 0);
}

// The way the game builds it: from a service template, first among the services that read saved state.
TEST_F(GameStateManagerTest, IsBuiltFromItsServiceTemplateAndFoundByType) {
    // Holds the template and definition files for this test, so that the manager is built from
    // data instead of by AddComponent in the test.
    Engine::Testing::TempContent content;
    content.Write("templates/gamestate.json",
                  R"({ "name": "GameState", "components": [ { "type": "GameStateManager", "order": 0 } ] })");
    content.Write("definitions/services.json", R"({ "services": ["gamestate"] })");
    content.Write("templates/container.json", R"({ "name": "Services", "components": [
                      { "type": "ServiceContainer", "serviceCollections": ["services"] } ] })");
    // Stored before the container is instantiated, because the manager reads its documents as it
    // wakes. The 4 below shows that this instance loaded.
    store.SetString("tracking", R"({"numVideosWatched":4})");

    ASSERT_NE(Engine::Instantiate(world, "container"), nullptr);
    // The lookup goes by type alone; the test hands over neither the object's name nor a pointer.
    GameStateManager* m = Framework::Services::ServiceContainer::Get<GameStateManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->trackingData().numVideosWatched, 4);
    // A single log line shows that building the container woke one manager and not a second.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "AWAKE GAMESTATEMANAGER"), 1);
}

// Compares each document in two ways: the loaded record with the saved one, and the stored text
// with the JSON of the saved record. A value lost equally in writing and reading is caught by the
// first.
TEST_F(GameStateManagerTest, EveryDocumentComesBackExactlyAsSaved) {
    GameStateManager& saved = Create();
    Populate(saved);
    ASSERT_TRUE(saved.Save());
    EXPECT_EQ(store.Keys().size(), kDocumentKeys.size());

    Engine::UnixClock::Advance(5000);  // a fresh idle-income record would differ now
    // A second manager in the same world reads the same store, so it sees just what the first one
    // saved.
    GameStateManager& loaded = Create();
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());

    const std::vector<const void*> back = Records(loaded);
    std::size_t i = 0;
    std::vector<std::string> keys;
    saved.ForEachDocument([&](const char* key, const auto& record) {
        using Record = std::remove_cvref_t<decltype(record)>;
        // The cast is right only because both managers visit in the same order: entry i of `back`
        // has the type of the record being visited. Changing the order for one of them would read
        // memory as the wrong type.
        const Record& other = *static_cast<const Record*>(back[i++]);
        keys.push_back(key);
        // Guards the test itself: a document that Populate left at its defaults would compare
        // equal even if nothing had been loaded.
        EXPECT_FALSE(record == Record{}) << key << " was not filled, so the comparison proves nothing";
        EXPECT_TRUE(record == other) << key << "\nsaved:  " << Engine::ToJsonText(record)
                                     << "\nloaded: " << Engine::ToJsonText(other);
        EXPECT_EQ(store.GetString(key), Engine::ToJsonText(record)) << key;
    });
    // Compares order as well as names, so it also fails if documents are visited in another order
    // than listed.
    EXPECT_EQ(keys, kDocumentKeys);

    // Spot checks of the values a lossy writer gets wrong.
    EXPECT_EQ(loaded.currencyQuantityCollection().FindById(101)->amount, 0.1);
    // These are exact comparisons without a tolerance; an amount that is off in its last digit
    // fails.
    EXPECT_EQ(loaded.currencyQuantityCollection().FindById(102)->amount, 1e300);
    auto* zone = loaded.workerZoneDataCollection().FindById(3);
    ASSERT_NE(zone, nullptr);
    // Zone 3 keeps -1 in both places; a reader that replaced negative numbers with 0 would be
    // caught here.
    EXPECT_EQ(zone->missions.currentZoneMissionId, -1);
    EXPECT_EQ(zone->boosterData->timeRecharge, -1);
    EXPECT_EQ(loaded.workerZoneDataCollection().FindById(2)->resources.FindById(2)->position.x, 0.1f);
}

// Each document's exact text: members in declaration order, lists as arrays, no whitespace. Read and then
// written again, each must come back to the letter.
TEST_F(GameStateManagerTest, DocumentsReadAndWriteTheirExactJsonShape) {
    // The text also shows the field types: floating-point members carry a fraction even when
    // whole, as in "reward":150.0, while integers do not, as in "amount":2. Renaming or reordering
    // a member, or changing its type, changes the text and fails the test, as it would change what
    // existing saves look like.
    const std::map<std::string, std::string> documents = {
        {"currencies", R"({"items":[{"currencyId":101,"amount":250.5}]})"},
        {"resources", R"({"items":[{"resourceId":1,"amount":3}]})"},
        {"explorations",
         R"({"items":[{"explorationBeeId":1,"explorationBeeType":1,"level":2,"accelerators":0,)"
         R"("timeStart":1700000000,"timeEnd":1700003600,"resources":[{"resourceId":1,"amount":4}]}]})"},
        {"missions",
         R"({"items":[{"missionId":1,"missionType":3,"timeStart":1700000000,"timeEnd":1700086400,)"
         R"("amount":2,"amountRequired":5,"reward":150.0,"collected":false}],"missionIdAutoIncrement":1})"},
        {"researches", R"({"items":[{"researchId":501,"level":1}]})"},
        {"basezones",
         R"({"items":[{"zoneId":1,"baseBuildings":{"items":[{"baseBuildingId":1001,"baseBuildingType":1,)"
         R"("level":2,"accelerators":1,"timeStart":1700000000,"timeEnd":1700000900}]}}]})"},
        {"workerzones",
         R"({"items":[{"zoneId":2,"moodTotal":0.0,"bases":{"items":[{"baseId":201,"baseType":1,"level":1}]},)"
         R"("generators":{"items":[{"generatorId":211,"generatorType":1,"level":1,"amount":100.0}]},)"
         R"("monuments":{"items":[]},)"
         R"("resources":{"timeNextSpawn":1700000030,"items":[{"resourceId":1,"currencyId":102,)"
         R"("position":{"x":1.5,"y":-2.25}}]},)"
         R"("storages":{"items":[{"storageId":231,"zoneId":0,"storageType":1,"level":0,"amount":0.0}]},)"
         R"("workers":{"items":[{"workerId":1,"zoneId":0,"workerType":1,"load":0.5}]},)"
         R"("missions":{"items":[{"zoneMissionId":1,"value":0,"valueRequired":3}],"currentZoneMissionId":1},)"
         R"("queenData":{"queenId":2,"queenType":1,"level":0,"experience":0.0},)"
         R"("boosterData":{"numCharges":3,"timeRecharge":0}}]})"},
        {"zones", R"({"items":[{"zoneId":1,"unlocked":true},{"zoneId":2,"unlocked":false}]})"},
        {"tutorial", R"({"items":[{"tutorialId":"tut_worker","done":true}]})"},
        {"idleincome",
         R"({"timeLastActive":1699999000,"timeReturn":0,"timeCollected":1,"hasBonusApplied":false,)"
         R"("zoneIdleIncomeDataCollection":{"items":[{"zoneId":2,"production":{"currencyId":102,"amount":1.5},)"
         R"("idleIncome":{"currencyId":102,"amount":0.0}}]}})"},
        {"tracking", R"({"numVideosWatched":2})"},
    };
    // A map keeps one entry per key, so a document that is forgotten or listed twice shows up here
    // as a wrong count.
    ASSERT_EQ(documents.size(), kDocumentKeys.size());
    for (const auto& [key, text] : documents) store.SetString(key, text);

    GameStateManager& m = Create();
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
    // Spot checks that the values were really read, since a store left untouched would also return
    // the same texts.
    EXPECT_EQ(m.workerZoneDataCollection().FindById(2)->resources.FindById(1)->position.y, -2.25f);
    EXPECT_EQ(m.idleIncomeData().timeLastActive, 1699999000);
    EXPECT_FALSE(m.zoneDataCollection().FindById(2)->unlocked);

    ASSERT_TRUE(m.Save());
    for (const auto& [key, text] : documents) EXPECT_EQ(store.GetString(key), text) << key;
}

// Loading fills a default record from whatever members the text has. Missing keys and missing
// members therefore keep their defaults and count as normal, without a warning.
TEST_F(GameStateManagerTest, MissingOrEmptyDocumentsStartFreshAndSilently) {
    store.SetString("currencies", R"({"items":[{"currencyId":101,"amount":5}]})");
    store.SetString("missions", "");
    store.SetString("tracking", R"({})");
    store.SetString("idleincome", R"({"timeReturn":12})");  // written before the other members existed

    GameStateManager& m = Create();
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
    EXPECT_EQ(m.currencyQuantityCollection().FindById(101)->amount, 5.0);
    EXPECT_TRUE(m.missionDataCollection().items.empty());
    EXPECT_TRUE(m.workerZoneDataCollection().items.empty());
    EXPECT_EQ(m.trackingData().numVideosWatched, 0);
    // Only timeReturn was in the text. The other members keep their fresh values, the current time
    // and 1, instead of turning into zeros.
    EXPECT_EQ(m.idleIncomeData().timeReturn, 12);
    EXPECT_EQ(m.idleIncomeData().timeLastActive, kNow);
    EXPECT_EQ(m.idleIncomeData().timeCollected, 1);
}

// Whatever is wrong with one document, that one starts fresh with the warning, its text is kept aside, and
// the other ten load as usual.
TEST_F(GameStateManagerTest, AnUnreadableDocumentStartsFreshAndLeavesTheOthersLoaded) {
    // One document to damage and the text to put in its place.
    struct Case {
        const char* key;
        const char* text;
    };
    // The texts fail at different depths: cut off or not JSON at all, an array where an object
    // belongs, a string for a number directly in an item or two lists down, null for a number, and
    // a number for a string.
    const Case cases[] = {
        {"missions", R"({"items":[{"missionId":1,"missionType":3},)"},  // cut off mid-write
        {"missions", R"({"items":[{"missionId":"one"}],"missionIdAutoIncrement":4})"},
        {"missions", R"([1,2,3])"},
        {"missions", "not json"},
        {"workerzones", R"({"items":[{"zoneId":2,"bases":{"items":[{"baseId":201,"level":"high"}]}}]})"},
        {"idleincome", R"({"timeLastActive":null})"},
        {"tutorial", R"({"items":[{"tutorialId":7,"done":true}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.text);
        // Each case has its own store and scene, so text set aside by one case cannot be found by
        // the next. The store is declared before the scene and so outlives the managers in it.
        Engine::MemoryPreferenceStore prefs;
        Engine::PreferenceStore::SetCurrent(&prefs);
        Engine::World scene;
        // A full save is written first and then a single document is overwritten, so the other ten
        // have contents that could be lost.
        GameStateManager& good = scene.CreateObject("Saved").AddComponent<GameStateManager>();
        Populate(good);
        ASSERT_TRUE(good.Save());
        prefs.SetString(c.key, c.text);
        // Clears what the setup logged, so the warnings checked below come only from waking the
        // second manager.
        log.Clear();

        GameStateManager& m = scene.CreateObject("GameState").AddComponent<GameStateManager>();
        // Comparing the whole list proves that there is one warning and that no other document
        // raised another.
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
                  std::vector<std::string>{std::string("Failed to load json: ") + c.key});
        // The name is the key, ".broken-" and the clock's seconds, for example
        // tutorial.broken-1700000000.
        const std::string aside = std::string(c.key) + ".broken-" + std::to_string(kNow);
        EXPECT_EQ(prefs.GetString(aside), c.text);

        const std::vector<const void*> loaded = Records(m);
        std::size_t i = 0;
        good.ForEachDocument([&](const char* key, const auto& record) {
            using Record = std::remove_cvref_t<decltype(record)>;
            const Record& other = *static_cast<const Record*>(loaded[i++]);
            if (key == std::string(c.key)) {
                // This also holds for idle income because the clock stands still: a fresh record
                // made here gets the same timeLastActive as the one made while loading.
                EXPECT_TRUE(other == Record{}) << key << " should be fresh: " << Engine::ToJsonText(other);
            } else {
                EXPECT_TRUE(record == other) << key << " should be loaded as saved";
            }
        });

        // The next save writes the fresh record over the key and keeps the unreadable text beside it.
        ASSERT_TRUE(m.Save());
        EXPECT_EQ(prefs.GetString(aside), c.text);
        log.Clear();
        scene.CreateObject("Again").AddComponent<GameStateManager>();
        EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
    }
    // The last case's store ended with the loop body, so the current store has to point back at
    // the fixture's before anything uses it again.
    Engine::PreferenceStore::SetCurrent(&store);
}

// A number beyond its field's type costs nothing else: the field reads as the nearest value it holds, the
// log names the document, the path and the value, and the rest of the document loads.
TEST_F(GameStateManagerTest, NumbersOutOfRangeAreHeldAndTheDocumentKept) {
    // Three fields are out of range in one document: 1.5e10 is above a 32-bit int,
    // -9223372036854775808.0 far below it, and 1e300 beyond a float. Zone 3 comes after them to
    // show that reading went on.
    store.SetString("workerzones",
                    R"({"items":[{"zoneId":2,"bases":{"items":[{"baseId":201,"level":1.5e10}]},)"
                    R"("resources":{"timeNextSpawn":-9223372036854775808.0,"items":[{"resourceId":1,)"
                    R"("position":{"x":1e300,"y":-2.5}}]}},{"zoneId":3}]})");
    // This is 2 to the power of 63, one more than a 64-bit signed integer holds, so the limit must
    // be applied before the number is converted to any integer type.
    store.SetString("tracking", R"({"numVideosWatched":9223372036854775808.0})");
    GameStateManager& m = Create();
    const auto& zones = m.workerZoneDataCollection().items;
    ASSERT_EQ(zones.size(), 2u);
    const auto& zone = zones.front();
    EXPECT_EQ(zone.bases.items.front().level, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(zone.resources.timeNextSpawn, std::numeric_limits<std::int32_t>::min());
    // Held at the largest float and not turned into infinity, which JSON has no number for.
    EXPECT_EQ(zone.resources.items.front().position.x, std::numeric_limits<float>::max());
    EXPECT_EQ(zone.resources.items.front().position.y, -2.5f);
    EXPECT_EQ(m.trackingData().numVideosWatched, std::numeric_limits<std::int32_t>::max());
    // Holding a value is not a failed load, so the warning that goes with a fresh start must not
    // appear.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Failed to load json"), 0);
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    // One warning per held field, in reading order: the three of workerzones and then tracking,
    // which is visited last.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0],
              "value held in range in workerzones at items[0].bases.items[0], field \"level\": expected an "
              "integer in range, found number 15000000000.0, read as 2147483647");
    EXPECT_NE(warnings[1].find("at items[0].resources, field \"timeNextSpawn\""), std::string::npos);
    EXPECT_NE(warnings[2].find("at items[0].resources.items[0].position, field \"x\""), std::string::npos);
    // A field directly in the document has no inner path, so the message goes from the document's
    // name straight to the field.
    EXPECT_NE(warnings[3].find("in tracking, field \"numVideosWatched\""), std::string::npos);
    // What was held writes in range and reads back without a word.
    ASSERT_TRUE(m.Save());
    // The store now has 2147483647 in place of 15000000000.0, so reading it again has nothing left
    // to hold.
    log.Clear();
    Create();
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

// A store that never loaded holds no one's save: writing it would put empty records over every document.
TEST_F(GameStateManagerTest, AStoreThatNeverLoadedWritesNothing) {
    store.SetString("resources", R"({"items":[{"resourceId":1,"amount":30}]})");
    ASSERT_TRUE(store.Flush());
    // Made directly and not as a component of a world, so it never woke and its records are plain
    // defaults.
    GameStateManager unloaded;  // as in a scene whose start failed before the store woke
    EXPECT_FALSE(unloaded.Save());
    // Quitting also tries to save and must be refused in the same way. Together with the direct
    // call that makes the two warnings counted below.
    unloaded.OnApplicationQuit();
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"resources"});
    EXPECT_EQ(store.GetString("resources"), R"({"items":[{"resourceId":1,"amount":30}]})");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Game state not saved: it was never loaded, and the save on disk is kept"),
              2);
}

// An entry of the wrong kind under a document's key is kept aside like any unreadable document.
TEST_F(GameStateManagerTest, ADocumentKeyHoldingAnIntegerIsKeptAside) {
    // An integer entry cannot be parsed as a document, but it is somebody's data and must not
    // vanish at the next save.
    store.SetInt("zones", 42);
    GameStateManager& m = Create();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Failed to load json: zones"), 1);
    ASSERT_TRUE(m.Save());
    // The integer is kept as its decimal text, since set-aside entries are read back as strings.
    EXPECT_EQ(store.GetString("zones.broken-" + std::to_string(kNow)), "42");
    EXPECT_EQ(store.GetString("zones"), R"({"items":[]})");
}

// The id counter is stored in the same document as the missions, so both are lost together.
// Handing out 1 again clashes with nothing, because the list is empty too.
TEST_F(GameStateManagerTest, ACorruptMissionsDocumentGivesNoMissionsAndCountsIdsFromOneAgain) {
    store.SetString("missions", R"({"items":[{"missionId":3,)");
    store.SetString("currencies", R"({"items":[{"currencyId":101,"amount":5}]})");
    GameStateManager& m = Create();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Failed to load json: missions"), 1);
    EXPECT_TRUE(m.missionDataCollection().items.empty());
    EXPECT_EQ(m.missionDataCollection().missionIdAutoIncrement, 0);
    // Asking for an id also advances the counter, which is why the text saved below holds 1 and
    // not 0.
    EXPECT_EQ(m.missionDataCollection().GetNextMissionId(), 1);
    EXPECT_EQ(m.currencyQuantityCollection().FindById(101)->amount, 5.0);
    ASSERT_TRUE(m.Save());
    EXPECT_EQ(store.GetString("missions"), R"({"items":[],"missionIdAutoIncrement":1})");
}

// In memory a zone may have no queen or booster, but the saved text has a member for each. Absent
// becomes zeros when written, and after loading the two can no longer be told apart.
TEST_F(GameStateManagerTest, AbsentQueenAndBoosterAreSavedAsZerosAndComeBackPresent) {
    // Written before the booster existed.
    store.SetString("workerzones",
                    R"({"items":[{"zoneId":2,"moodTotal":0.5,"queenData":{"queenId":2,"queenType":1,)"
                    R"("level":3,"experience":10.0}}]})");
    GameStateManager& m = Create();
    auto* old = m.workerZoneDataCollection().FindById(2);
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(old->boosterData.has_value());
    // The text above has no booster member at all, yet the loaded zone has one, filled with zeros.
    EXPECT_EQ(*old->boosterData, (WorkerZone::DataObjects::BoosterData{0, 0}));
    EXPECT_EQ(old->queenData->level, 3);
    EXPECT_EQ(old->missions.currentZoneMissionId, -1);  // missing member: the record's own default

    WorkerZone::DataObjects::WorkerZoneData fresh;
    fresh.zoneId = 4;
    EXPECT_FALSE(fresh.queenData.has_value());
    m.workerZoneDataCollection().Add(fresh);
    ASSERT_TRUE(m.Save());
    // The closing brackets in the pattern end the booster, the zone, the list and the document.
    // The match can therefore only be the last zone, the fresh one with id 4, and not zone 2.
    EXPECT_NE(store.GetString("workerzones")
                  .find(R"("queenData":{"queenId":0,"queenType":0,"level":0,"experience":0.0},)"
                        R"("boosterData":{"numCharges":0,"timeRecharge":0}}]})"),
              std::string::npos)
        << store.GetString("workerzones");

    GameStateManager& back = Create();
    auto* zone = back.workerZoneDataCollection().FindById(4);
    ASSERT_NE(zone, nullptr);
    // The fresh zone had no queen before the save; after the round trip it has one with id 0. Code
    // that looks for a missing queen has to expect both.
    ASSERT_TRUE(zone->queenData.has_value());
    EXPECT_EQ(*zone->queenData, (WorkerZone::DataObjects::QueenData{0, 0, 0, 0}));
    EXPECT_EQ(*zone->boosterData, (WorkerZone::DataObjects::BoosterData{0, 0}));
}

// Records change only in memory until a save copies them to the store, so the store's text and
// flush count show exactly when a save took place.
TEST_F(GameStateManagerTest, SavesOnPauseAndOnQuitOnly) {
    GameStateManager& m = Create();
    m.trackingData().numVideosWatched = 1;

    // Three seconds of play in steps of 0.1 must not cause a save by themselves.
    world.StepFrames(30, 0.1f);
    EXPECT_EQ(store.FlushCount(), 0);
    EXPECT_FALSE(store.HasKey("tracking"));

    world.SetPaused(true);
    // One flush for all eleven documents, not one for each.
    EXPECT_EQ(store.FlushCount(), 1);
    EXPECT_EQ(store.GetString("tracking"), R"({"numVideosWatched":1})");
    // The store lists its keys alphabetically, so this order differs from the save order in
    // kDocumentKeys.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"basezones", "currencies", "explorations", "idleincome",
                                                      "missions", "researches", "resources", "tracking",
                                                      "tutorial", "workerzones", "zones"}));

    m.trackingData().numVideosWatched = 2;
    world.SetPaused(false);  // resuming saves nothing
    world.StepFrames(30, 0.1f);
    // The 2 set above is still only in memory, and the store keeps the text of the pause.
    EXPECT_EQ(store.FlushCount(), 1);
    EXPECT_EQ(store.GetString("tracking"), R"({"numVideosWatched":1})");

    world.Quit();
    EXPECT_EQ(store.FlushCount(), 2);
    EXPECT_EQ(store.GetString("tracking"), R"({"numVideosWatched":2})");
}

// The store is shared with settings and consents, so a save may write only its own document keys
// and must not clear the rest.
TEST_F(GameStateManagerTest, OtherKeysOfTheStoreAreLeftAlone) {
    store.SetInt("settings_music", 0);
    store.SetString("legal.tos", "1");
    GameStateManager& m = Create();
    ASSERT_TRUE(m.Save());
    // The fallback of 7 differs from the stored 0, so reading 0 proves that the entry is still
    // there.
    EXPECT_EQ(store.GetInt("settings_music", 7), 0);
    EXPECT_EQ(store.GetString("legal.tos"), "1");
    EXPECT_EQ(store.Keys().size(), kDocumentKeys.size() + 2);
}

// A real store file: a flush that cannot reach the disk is reported, the file keeps the previous save whole,
// and the next save writes everything.
TEST_F(GameStateManagerTest, AFailedSaveIsReportedAndTheFileKeepsThePreviousSave) {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer; afterwards the string
    // holds the name of the folder it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "apiary-gamestate-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path path = folder / "prefs.sqlite";
    {
        // The inner scope closes the database before the folder is removed at the end.
        Engine::SqlitePreferenceStore file(path);
        Engine::PreferenceStore::SetCurrent(&file);
        GameStateManager& m = Create();
        Populate(m);
        ASSERT_TRUE(m.Save());
        const std::string firstSave = file.GetString("workerzones");

        // Two documents are changed, the first in save order and a later one, so a save that
        // reached the file only in part would show in the checks below.
        m.currencyQuantityCollection().FindById(101)->amount = 2;
        m.workerZoneDataCollection().FindById(2)->workers.Add({3, 0, 1, 0});
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        // A second connection holds SQLite's exclusive lock, so the store's write is refused as it
        // would be by another process using the file.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        log.Clear();
        EXPECT_FALSE(m.Save());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                            "Game state not saved; the previous save is kept and the next save tries again"),
                  1);
        // The lock has to go before the next block, which opens the file through a new connection
        // to read it.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        {
            // A newly opened store sees what is on disk, while `file` may already hold the new
            // values in memory.
            Engine::SqlitePreferenceStore onDisk(path);
            EXPECT_EQ(onDisk.GetString("currencies"), R"({"items":[{"currencyId":101,"amount":0.1},)"
                                                      R"({"currencyId":102,"amount":1e+300}]})");
            EXPECT_EQ(onDisk.GetString("workerzones"), firstSave);
        }

        // Nothing has changed since the failed attempt, so this passes only if the failed save's
        // changes were not marked as done.
        EXPECT_TRUE(m.Save());
        Engine::SqlitePreferenceStore onDisk(path);
        EXPECT_EQ(onDisk.GetString("currencies"), file.GetString("currencies"));
        EXPECT_NE(onDisk.GetString("workerzones"), firstSave);
        EXPECT_EQ(onDisk.GetString("workerzones"), file.GetString("workerzones"));
    }
    Engine::PreferenceStore::SetCurrent(&store);
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace Modules::Game::GameState::Managers
