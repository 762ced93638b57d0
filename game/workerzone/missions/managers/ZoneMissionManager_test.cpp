/*
 * Drives the mission chains through the simulation managers of a test world and compares a text
 * journal of what was raised, in order. The fixture attaches its listeners between the world's
 * start and the first frame, because the missions begin in that frame. Zone 2, called the meadow,
 * runs missions 20 to 26 with no 24; zone 3, the heath, has only 30. The cases cover a full chain,
 * a goal met early, payment with a screen shown or hidden, unknown ids, and a save followed by a
 * reload.
 */
#include "game/workerzone/missions/managers/ZoneMissionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/missions/testing/ZoneMissionsWorld.h"

namespace Modules::Game::WorkerZone::Missions::Managers {
namespace {

using WorkerZone::DataObjects::ZoneMissionData;
using Journal = std::vector<std::string>;

// Every mission event and every credit, in the order they happen. Purchases only debit, so each credit is a
// mission's reward; the reward component joined the complete event before this journal did, so its credit
// is written before the completion.
class ZoneMissionTest : public ::testing::Test {
protected:
    void StartGame() {
        world.Start();
        // Has to come before the frame step, or the first start events would be missing from the
        // journal.
        Listen();
        world.game().world.StepFrames(1, 0.02f);
    }
    void Listen() {
        auto* m = world.missions;
        m->onZoneMissionStart.Add(
            [this](const auto& e) { journal.push_back("start " + std::to_string(e.zoneMissionId)); },
            &listening);
        m->onZoneMissionUpdate.Add(
            [this, m](const auto& e) {
                // Read while the event is being raised. The update comes before completion removes
                // the record, so a finished mission still shows its full count, such as 2/2;
                // "gone" would reveal a record removed too early.
                const ZoneMissionData* d = m->FindZoneMissionDataById(e.zoneMissionId);
                journal.push_back("update " + std::to_string(e.zoneMissionId) + " " +
                                  (d != nullptr
                                       ? std::to_string(d->value) + "/" + std::to_string(d->valueRequired)
                                       : std::string("gone")));
            },
            &listening);
        m->onZoneMissionComplete.Add(
            [this](const auto& e) {
                journal.push_back("complete " + std::to_string(e.zoneMissionId) + " pays " +
                                  std::to_string(e.reward.currencyId) + ":" + Amount(e.reward.amount));
            },
            &listening);
        world.buildings.currencies->onCredit.Add(
            [this](const auto& e) {
                journal.push_back("credit " + std::to_string(e.currencyId) + ":" + Amount(e.amount));
            },
            &listening);
    }
    // Cuts off fractions, which is enough for the whole-number rewards compared here; 5.9 would
    // read as 5.
    static std::string Amount(double a) { return std::to_string(static_cast<long long>(a)); }
    // Hands over the entries and leaves the journal empty, so each check sees only what happened
    // since the last one.
    Journal Take() { return std::exchange(journal, {}); }

    Testing::ZoneMissionsWorld world;
    Journal journal;
    Engine::Subscription listening;  // last: ends before the world and the journal
};

TEST_F(ZoneMissionTest, EveryZoneRunsItsChainOnTheSimulationsEventsAndEachRewardIsPaidOnce) {
    StartGame();
    // Both zones start their first mission in the same frame, independently of each other.
    EXPECT_EQ(Take(), (Journal{"start 20", "start 30"}));
    EXPECT_EQ(*world.missions->FindCurrentZoneMissionData(2), (ZoneMissionData{20, 0, 2}));

    auto& generators = *world.buildings.generators;
    auto& storages = *world.buildings.storages;
    auto& workers = *world.buildings.workers;
    // The steps share one world and depend on their order: each begins with the mission that the
    // previous ones left running.
    struct Step {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    const std::vector<Step> steps = {
        {"a bee in the heath does not count for the meadow", [&] { workers.BuildWorker(3); }, {}},
        {"the first meadow bee", [&] { workers.BuildWorker(2); }, {"update 20 1/2"}},
        {"the second completes, pays and starts the next",
         [&] { workers.BuildWorker(2); },
         {"update 20 2/2", "credit 1:5", "complete 20 pays 1:5", "start 21"}},
        {"an unlock in the heath is the heath's",
         [&] { generators.UnlockGenerator(3101); },
         {"update 30 1/1", "credit 2:23", "complete 30 pays 2:23"}},
        {"an unlock in the meadow",
         [&] { generators.UnlockGenerator(2102); },
         {"update 21 1/1", "credit 2:7", "complete 21 pays 2:7", "start 22"}},
        {"level 2 is below the goal of 3", [&] { generators.UpgradeGenerator(2101); }, {}},
        {"level 3 reached",
         [&] { generators.UpgradeGenerator(2101); },
         {"update 22 1/1", "credit 1:11", "complete 22 pays 1:11", "start 23"}},
        {"a storage unlocked",
         [&] { storages.UnlockStorage(2201); },
         {"update 23 1/1", "credit 1:13", "complete 23 pays 1:13", "start 25"}},
        {"a storage at level 2 (the gap at 24 is skipped)",
         [&] { storages.UpgradeStorage(2201); },
         {"update 25 1/1", "credit 1:17", "complete 25 pays 1:17", "start 26"}},
        {"the hive at level 2 ends the chain",
         [&] { world.bases->UpgradeBase(2001); },
         {"update 26 1/1", "credit 1:19", "complete 26 pays 1:19"}},
        {"nothing listens any more",
         [&] {
             // One action for each kind the finished chain used to follow. The buildings still
             // change, but no mission hears of it.
             storages.UnlockStorage(2202);
             world.bases->UpgradeBase(2001);
             workers.BuildWorker(2);
         },
         {}},
    };
    for (const Step& step : steps) {
        // Names the step in a failure message, since the expectation below is the same line for
        // each of them.
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Take(), step.expected);
    }
    // The id stays on the last mission while its record is gone, which keeps the chain from
    // starting over.
    EXPECT_EQ(world.Missions(2).currentZoneMissionId, 26);
    EXPECT_EQ(world.Missions(2).FindById(26), nullptr);
    EXPECT_EQ(world.Missions(3).currentZoneMissionId, 30);
    EXPECT_EQ(world.missions->FindNextZoneMissionId(2), -1);
    EXPECT_TRUE(world.missions->zoneMissionHandlers.empty());
    // Every handler has left the lists it joined.
    EXPECT_EQ(workers.onBuildWorker.Count(), 0u);
    // The counts are unsigned, so a sum of 0 means that both lists are empty.
    EXPECT_EQ(generators.onUnlockGenerator.Count() + generators.onUpgradeGenerator.Count(), 0u);
    EXPECT_EQ(storages.onUnlockStorage.Count() + storages.onUpgradeStorage.Count(), 0u);
    EXPECT_EQ(world.bases->onUpgradeBase.Count(), 0u);
}

TEST_F(ZoneMissionTest, AGoalMetBeforeItsMissionStartsCompletesOnlyAtTheZonesNextEvent) {
    world.Start();
    // Before the missions start: the meadow's chain stands after 22 and one storage is already open.
    world.Missions(2).currentZoneMissionId = 22;
    // Done before the first frame, while no handler exists, so the unlock reaches the mission only
    // through its starting count.
    world.buildings.storages->UnlockStorage(2201);
    Listen();
    world.game().world.StepFrames(1, 0.02f);
    EXPECT_EQ(Take(), (Journal{"start 23", "start 30"}));
    // One open storage against a target of 1 gives a full record at the start, and starting does
    // not complete it.
    EXPECT_EQ(*world.missions->FindCurrentZoneMissionData(2), (ZoneMissionData{23, 1, 1}));  // met, not done

    // A value not above the progress changes nothing.
    world.missions->SetZoneMissionValue(23, 1);
    world.missions->SetZoneMissionValue(23, 0);
    EXPECT_EQ(Take(), Journal{});

    // The mission is already full, but an event from zone 3 must not complete it.
    world.buildings.storages->UnlockStorage(3201);  // the heath's
    EXPECT_EQ(Take(), Journal{});
    world.buildings.storages->UnlockStorage(2202);
    // The increment is capped, 1 plus 1 staying at 1, but it still raises the update and completes
    // the mission.
    EXPECT_EQ(Take(), (Journal{"update 23 1/1", "credit 1:13", "complete 23 pays 1:13", "start 25"}));
    // The storage level goal starts at 0, whatever is already open.
    EXPECT_EQ(*world.missions->FindCurrentZoneMissionData(2), (ZoneMissionData{25, 0, 1}));
}

// A screen that holds no item of the mission (here one without any) cannot pay it: the reward is paid at
// once, shown or not. The shown screen's item paying instead is tested with the screen itself.
TEST_F(ZoneMissionTest, TheRewardIsPaidAtOnceWhenNoMissionItemCanPayIt) {
    // The screen's content and its manager are set up before the game starts, so the manager can
    // find the prefab when the screen is shown.
    world.buildings.content.Write("templates/screens/workerzone.json", R"({ "name": "WorkerZoneScreen",
        "components": [ { "type": "ScreenBehaviour", "screenId": "workerzone_screen" } ] })");
    auto& screens = world.game().AddService<Framework::UI::Screens::ScreenManager>(
        "Screens", [](auto& m) { m.prefabs.emplace_back("screens/workerzone"); });
    StartGame();
    Take();

    screens.Show("workerzone_screen");
    // The goal is met while the screen is visible, and the credit must still come before the
    // completion entry.
    world.buildings.workers->BuildWorker(2);
    world.buildings.workers->BuildWorker(2);
    EXPECT_EQ(Take(),
              (Journal{"update 20 1/2", "update 20 2/2", "credit 1:5", "complete 20 pays 1:5", "start 21"}));

    // The same order is expected with the screen hidden, so visibility makes no difference here.
    screens.Hide("workerzone_screen");
    world.buildings.generators->UnlockGenerator(2102);
    EXPECT_EQ(Take(), (Journal{"update 21 1/1", "credit 2:7", "complete 21 pays 2:7", "start 22"}));
}

TEST_F(ZoneMissionTest, UnknownIdsAndZonesFindNothingAndChangeNothing) {
    StartGame();
    Take();
    auto& m = *world.missions;
    // Id 24 is the gap in the zone 2 catalogue, so it stands for an id that nobody defined.
    EXPECT_EQ(m.FindZoneMissionDefinition(24), nullptr);
    EXPECT_EQ(m.FindZoneIdByZoneMissionId(24), -1);
    EXPECT_EQ(m.FindZoneIdByZoneMissionId(30), 3);
    // Zone 9 has no saved record and no catalogue, so the lookups fall back to -1 or null.
    EXPECT_EQ(m.FindCurrentZoneMissionId(9), -1);
    EXPECT_EQ(m.FindCurrentZoneMissionData(9), nullptr);
    EXPECT_EQ(m.FindNextZoneMissionId(9), -1);
    EXPECT_EQ(m.FindZoneMissionDataById(21), nullptr);  // authored, not started
    const auto none = m.GetZoneMissionReward(24);
    EXPECT_EQ(none.currencyId, 0);
    EXPECT_EQ(none.amount, 0);
    // The reward comes from the definition, so it is known for a mission that has not started.
    const auto reward = m.GetZoneMissionReward(21);
    EXPECT_EQ(reward.currencyId, 2);
    EXPECT_EQ(reward.amount, 7);
    // Neither 21 nor 24 has a record, so these calls return before raising anything.
    m.IncrementZoneMissionValue(21);
    m.SetZoneMissionValue(24, 5);
    m.CompleteZoneMission(21);
    m.StartNextZoneMission(2);  // 20 is active
    EXPECT_EQ(Take(), Journal{});
    EXPECT_EQ(*m.FindCurrentZoneMissionData(2), (ZoneMissionData{20, 0, 2}));
}

TEST(ZoneMissionSave, ProgressSurvivesASaveAndReloadWithoutANewStartAndPaysOnce) {
    std::string saved;
    {
        // The first world lives only in this block, so the second one can learn of the progress
        // from the saved text alone.
        Testing::ZoneMissionsWorld world;
        world.Start();
        world.game().world.StepFrames(1, 0.02f);
        // One of the two workers needed, which leaves the mission half done in the save.
        world.buildings.workers->BuildWorker(2);
        ASSERT_EQ(*world.missions->FindCurrentZoneMissionData(2), (ZoneMissionData{20, 1, 2}));
        ASSERT_TRUE(world.game().gameState->Save());
        saved = world.game().store.GetString("workerzones");
    }
    ASSERT_FALSE(saved.empty());

    Testing::ZoneMissionsWorld world;
    world.game().store.SetString("workerzones", saved);
    // The order matters: the text must be in the store before loading, and loading must come
    // before the start, as the missions are resumed from the loaded records.
    world.game().gameState->Load();
    world.Start();
    Journal journal;
    Engine::Subscription listening;
    world.missions->onZoneMissionStart.Add(
        [&](const auto& e) { journal.push_back("start " + std::to_string(e.zoneMissionId)); }, &listening);
    world.missions->onZoneMissionComplete.Add(
        [&](const auto& e) { journal.push_back("complete " + std::to_string(e.zoneMissionId)); }, &listening);
    world.game().world.StepFrames(1, 0.02f);
    // Resuming raises no start event, so an entry here would mean that a mission had begun anew.
    EXPECT_EQ(journal, Journal{});  // both zones resume their saved missions
    EXPECT_EQ(*world.missions->FindCurrentZoneMissionData(2), (ZoneMissionData{20, 1, 2}));
    // One handler each for missions 20 and 30, made again from their definitions.
    EXPECT_EQ(world.missions->zoneMissionHandlers.size(), 2u);

    const double honey = world.buildings.Balance(1);
    // The second worker takes the saved 1 of 2 to 2 of 2, which shows that the new handler is
    // listening.
    world.buildings.workers->BuildWorker(2);
    EXPECT_EQ(journal, (Journal{"complete 20", "start 21"}));
    // A second payment would leave the balance 5 higher than expected.
    EXPECT_DOUBLE_EQ(world.buildings.Balance(1), honey - 10 + 5);  // the bee's price, the reward once
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Missions::Managers
