// The global missions as the game ships them (seven kinds, batches of five) over the injectable Unix clock:
// the batch of a first start, progress from the events of any zone, the day of validity, the batch that
// replaces expired missions, and collection.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/ListHelper.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/missions/components/handlers/MissionHandler.h"
#include "game/missions/managers/MissionManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/dataobjects/WorkerZoneData.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/BoosterManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::Missions {
namespace {

using DataObjects::MissionData;
using Framework::Services::ServiceContainer;

// A fixed second that every expected time is computed from. The validity tests move the clock to
// kStart + 86400 and kStart + 86401, on either side of the expiry limit.
constexpr std::int64_t kStart = 1'700'000'000;
constexpr std::int32_t kBuildGenerators = 1;

// Seeds the game's random sources before the scene starts, so every run draws the same batch.
struct SeededClock {
    // Two generators are seeded, the engine's shared one and ListHelper's own. Leaving either out
    // would let part of a draw vary between runs. The clock is pinned here too, so timeStart is
    // exactly kStart for a batch drawn under it.
    explicit SeededClock(std::uint32_t seed) {
        Engine::UnixClock::Set(kStart);
        Engine::Random::Shared().Seed(seed);
        Framework::Utilities::ListHelper::rng().Seed(seed);
    }
    ~SeededClock() { Engine::UnixClock::Release(); }
};

// The order of the bases matters: SeededClock is constructed before ShippedMainScene, so the clock
// and the seeds are in place when the scene comes up and draws its first batch. Destruction runs
// the other way round, so the clock is released after the scene is gone.
class MissionManagerTest : public ::testing::Test,
                           protected SeededClock,
                           protected Testing::ShippedMainScene {
protected:
    MissionManagerTest() : SeededClock(3), ShippedMainScene(0.05f) {}

    // A fatal failure here keeps the test body from running, so the tests may dereference
    // Missions() without a check until they restart the scene.
    void SetUp() override {
        ASSERT_TRUE(loaded);
        ASSERT_NE(Missions(), nullptr);
    }

    // Looked up at each call instead of kept in a member, so after Restart() the tests reach the
    // service that is registered then.
    static Managers::MissionManager* Missions() { return ServiceContainer::Get<Managers::MissionManager>(); }

    // Copies the records, while CurrentMissions() hands out pointers to them. The copies stay
    // usable after the collection is emptied or the scene restarted, which the comparisons of
    // before and after rely on.
    std::vector<MissionData> Records() const {
        std::vector<MissionData> out;
        for (const MissionData* m : Missions()->CurrentMissions()) out.push_back(*m);
        return out;
    }
    // Duplicates collapse in the set, so its size equals the number of records exactly when no
    // kind occurs twice.
    static std::set<std::int32_t> Kinds(const std::vector<MissionData>& records) {
        std::set<std::int32_t> kinds;
        for (const auto& m : records) kinds.insert(m.missionType);
        return kinds;
    }
    // Every kind running at once, so a test can reach the one it needs whatever the shuffle drew.
    void DrawEveryKind() {
        // The records go first because GenerateMissions() leaves the collection alone once
        // numMissions missions are there and passes over kinds in use. The id counter is not
        // reset, so after a first batch of 1 to 5 these missions start at 6; tests find them by
        // kind. The ASSERT ends this helper alone, not the calling test.
        auto* missions = Missions();
        missions->missionDataCollection()->Remove([](const MissionData&) { return true; });
        missions->numMissions = 7;
        missions->GenerateMissions();
        ASSERT_EQ(missions->CurrentMissions().size(), 7u);
    }
};

TEST_F(MissionManagerTest, AFirstStartDrawsFiveDifferentKindsForADayWithinTheirAuthoredRanges) {
    const auto records = Records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(Kinds(records).size(), 5u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const MissionData& m = records[i];
        SCOPED_TRACE(m.missionType);
        // Ids count up from 1 in the order of the list: index 0 has id 1, index 4 has id 5.
        EXPECT_EQ(m.missionId, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(m.timeStart, kStart);
        EXPECT_EQ(m.timeEnd, kStart + 86400);
        EXPECT_EQ(m.amount, 0);
        EXPECT_FALSE(m.collected);
        const auto* d = Missions()->FindMissionDefinition(m.missionType);
        ASSERT_NE(d, nullptr);
        // The ranges are half open, for targets as for rewards: the minimum can be drawn, the
        // maximum cannot.
        EXPECT_GE(m.amountRequired, d->amountRequiredMin);
        EXPECT_LT(m.amountRequired, d->amountRequiredMax);
        EXPECT_GE(m.reward, d->rewardMin);
        EXPECT_LT(m.reward, d->rewardMax);
        EXPECT_EQ(m.reward, static_cast<double>(static_cast<std::int64_t>(m.reward)));  // a whole number
    }
    // The counter holds the last id given, not the next one, so five missions leave it at 5.
    EXPECT_EQ(Missions()->missionDataCollection()->missionIdAutoIncrement, 5);
    // One handler per kind, each on its own object below the manager, all seven of them.
    EXPECT_EQ(Missions()->missionHandlers.size(), 7u);
    // The map is checked entry by entry because its size alone would also count a kind whose
    // handler reference is null.
    for (const auto& [type, handler] : Missions()->missionHandlers) {
        ASSERT_NE(handler.Get(), nullptr) << type;
        EXPECT_EQ(handler->gameObject().parent(), &Missions()->gameObject());
        EXPECT_EQ(handler->gameObject().name().rfind("MissionHandler_", 0), 0u)
            << handler->gameObject().name();
    }
}

TEST_F(MissionManagerTest, TheSameSeedDrawsTheSameBatch) {
    // A fresh draw after seeding, twice: kinds, targets and rewards come out the same.
    const auto draw = [this](std::uint32_t seed) {
        // Seeding again restarts both random sources, and the clock goes back to kStart, so the
        // times of two draws agree as well. The guard lasts until the lambda returns.
        const ::Modules::Game::Missions::SeededClock seeded(seed);
        Missions()->missionDataCollection()->Remove([](const MissionData&) { return true; });
        // Without this the second draw would number its missions from 6 instead of 1, and records
        // of equal draws would differ in their ids.
        Missions()->missionDataCollection()->missionIdAutoIncrement = 0;
        Missions()->GenerateMissions();
        return Records();
    };
    // Kept as copies, since the next draw removes the records it came from.
    const auto first = draw(3);
    EXPECT_EQ(draw(3), first);
    EXPECT_NE(draw(4), first);
}

TEST_F(MissionManagerTest, UnlocksAndUpgradesInTwoZonesCountTowardsOneMissionThatCompletesOnce) {
    DrawEveryKind();
    auto* generators = ServiceContainer::Get<WorkerZone::Managers::GeneratorManager>();
    auto* zones = ServiceContainer::Get<WorkerZone::Managers::WorkerZoneManager>();
    auto* currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    ASSERT_NE(generators, nullptr);
    // Plenty of both currencies, so the prices of the unlocks and upgrades below don't decide the
    // outcome.
    for (std::int32_t currency : {1, 2}) currencies->Credit(currency, 1e9);
    MissionData* mission = Missions()->FindMissionDataByMissionType(kBuildGenerators);
    ASSERT_NE(mission, nullptr);
    // Three is chosen against the four steps that follow, two per zone: the mission completes in
    // the middle of the second zone and one step is left over.
    mission->amountRequired = 3;
    const std::int32_t id = mission->missionId;
    int changes = 0;
    std::vector<std::int32_t> completed;
    // The comparison adds 1 for this mission and 0 for another, so changes of the other six kinds
    // don't disturb the count.
    Engine::Subscription a =
        Missions()->onMissionChange.Add([&](const auto& e) { changes += e.missionId == id; });
    Engine::Subscription b =
        Missions()->onMissionComplete.Add([&](const auto& e) { completed.push_back(e.missionId); });

    // A locked plant of `zoneId`, unlocked; then the same plant upgraded.
    const auto unlockAndUpgrade = [&](std::int32_t zoneId) {
        for (const auto& g : zones->FindWorkZoneDataById(zoneId)->generators) {
            if (g.level == 0 && generators->CanUnlockGenerator(g.generatorId)) {
                // The id is copied because g refers into the zone's live list, which the calls
                // below work on. The return after the upgrade leaves the loop without touching g
                // again.
                const std::int32_t generatorId = g.generatorId;
                generators->UnlockGenerator(generatorId);
                ASSERT_TRUE(generators->CanUpgradeGenerator(generatorId));
                generators->UpgradeGenerator(generatorId);
                return;
            }
        }
        // Reached when no plant at level 0 can be unlocked. Without it the test would go on and
        // fail later on the amounts, with a less telling message.
        FAIL() << "zone " << zoneId << " has no plant to unlock";
    };
    unlockAndUpgrade(2);
    // One unlock and one upgrade make 2 of 3, so nothing may have completed yet.
    EXPECT_EQ(Missions()->FindMissionData(id)->amount, 2);
    EXPECT_TRUE(completed.empty());
    unlockAndUpgrade(3);  // the third step completes it, the fourth finds it complete
    EXPECT_EQ(Missions()->FindMissionData(id)->amount, 3);
    // Four steps but three changes: the amount goes 1, 2, 3, and the fourth step finds the mission
    // complete and raises nothing.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(completed, std::vector<std::int32_t>{id});
    // Of the seven missions the completed one waits for collection, which leaves six pending.
    EXPECT_EQ(Missions()->GetNumMissionsCollectable(), 1);
    EXPECT_EQ(Missions()->GetNumMissionsPending(), 6);
}

// Each kind's handler listens to the lists of its kind and to nothing else.
TEST_F(MissionManagerTest, EachKindCountsTheEventsOfItsOwnManager) {
    DrawEveryKind();
    namespace Zone = WorkerZone::Managers;
    auto* generators = ServiceContainer::Get<Zone::GeneratorManager>();
    auto* storages = ServiceContainer::Get<Zone::StorageManager>();
    auto* workers = ServiceContainer::Get<Zone::WorkerManager>();
    auto* bases = ServiceContainer::Get<Zone::BaseManager>();
    auto* queens = ServiceContainer::Get<Zone::QueenManager>();
    auto* boosters = ServiceContainer::Get<Zone::BoosterManager>();
    auto* resources = ServiceContainer::Get<Zone::ResourceManager>();
    // Checked together before the lambdas below dereference these pointers. They are compared as
    // const void* because the seven managers have different types.
    for (const void* m :
         std::vector<const void*>{generators, storages, workers, bases, queens, boosters, resources})
        ASSERT_NE(m, nullptr);
    // One row per kind: how to raise its events and how many steps they must add. Kinds 1 and 2
    // count an unlock and an upgrade, hence 2; the others have one event. Events are raised with
    // default contents, as the number of them is what is tested.
    const struct {
        std::int32_t missionType;
        std::function<void()> raise;
        int steps;
    } cases[] = {
        {1,
         [&] {
             generators->onUnlockGenerator.Raise({});
             generators->onUpgradeGenerator.Raise({});
         },
         2},
        {2,
         [&] {
             storages->onUnlockStorage.Raise({});
             storages->onUpgradeStorage.Raise({});
         },
         2},
        {3, [&] { workers->onBuildWorker.Raise({}); }, 1},
        {4, [&] { bases->onUpgradeBase.Raise({}); }, 1},
        {5, [&] { queens->onQueenLevelUp.Raise({}); }, 1},
        {6, [&] { boosters->onBoosterEmpty.Raise({}); }, 1},
        {7, [&] { resources->onCollectResource.Raise({}); }, 1},
    };
    // A complete mission takes no more progress, so a small authored target could swallow a step.
    // At 100 none of them completes during the few steps here.
    for (auto* m : Missions()->CurrentMissions()) m->amountRequired = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missionType);
        std::map<std::int32_t, std::int32_t> before;
        // Amounts add up over the rows, so each row is judged by the difference from its own
        // snapshot. Raising row 1 must move kind 1 by 2 and the other six by 0.
        for (const auto* m : Missions()->CurrentMissions()) before[m->missionType] = m->amount;
        c.raise();
        for (const auto* m : Missions()->CurrentMissions())
            EXPECT_EQ(m->amount - before[m->missionType], m->missionType == c.missionType ? c.steps : 0)
                << "kind " << m->missionType;
    }
}

TEST_F(MissionManagerTest, ACollectedMissionAnnouncesItsRewardExactlyOnce) {
    // The pointer stays in use to the end of the test, which is possible because nothing here adds
    // or removes records.
    MissionData* mission = Missions()->CurrentMissions().front();
    const std::int32_t id = mission->missionId;
    std::vector<Events::MissionCollectEvent> paid;
    Engine::Subscription s = Missions()->onMissionCollect.Add([&](const auto& e) { paid.push_back(e); });

    Missions()->CollectMission(id);  // still running
    EXPECT_TRUE(paid.empty());
    // Far more than any target, so progress stops at amountRequired and the mission is complete
    // whatever was drawn.
    Missions()->AccumulateMission(mission, 1'000'000);
    EXPECT_EQ(Missions()->FindMissionData(id)->amount, Missions()->FindMissionData(id)->amountRequired);
    ASSERT_TRUE(Missions()->CanCollectMission(id));
    Missions()->CollectMission(id);
    // The second call finds the mission collected and 9999 belongs to no record; neither may
    // announce a reward, so one event is expected in total.
    Missions()->CollectMission(id);
    Missions()->CollectMission(9999);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].missionId, id);
    // The reward is put together from two sources: the currency comes from the definition of the
    // kind, the amount from the record.
    EXPECT_EQ(paid[0].reward.currencyId,
              Missions()->FindMissionDefinition(mission->missionType)->currencyIdReward);
    EXPECT_EQ(paid[0].reward.amount, Missions()->FindMissionData(id)->reward);
    EXPECT_TRUE(Missions()->FindMissionData(id)->collected);
    EXPECT_FALSE(Missions()->CanCollectMission(id));
    EXPECT_EQ(Missions()->GetNumMissionsCollectable(), 0);
}

TEST_F(MissionManagerTest, ARestartWithinTheDayKeepsTheBatchCollectedOrNot) {
    const auto before = Records();
    Missions()->AccumulateMission(Missions()->CurrentMissions().front(), 1'000'000);
    Missions()->CollectMission(before.front().missionId);
    // Equal to timeEnd, and a mission expires only once the clock is past it, so the restart must
    // drop nothing.
    Engine::UnixClock::Set(kStart + 86400);  // the missions' last second
    Restart();
    ASSERT_NE(Missions(), nullptr);
    const auto after = Records();
    // The collected mission still counts towards numMissions. If it did not, four would remain and
    // the restart would draw another batch.
    ASSERT_EQ(after.size(), 5u);
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].missionId, before[i].missionId);
    EXPECT_TRUE(after.front().collected);
}

TEST_F(MissionManagerTest, OneSecondPastItsDayABatchIsReplacedByKindsNotInUse) {
    // One mission of the batch was given a longer day: it stays, and its kind is not drawn again.
    const auto before = Records();
    Missions()->CurrentMissions().back()->timeEnd = kStart + 3 * 86400;
    const std::int32_t keptKind = before.back().missionType;
    // One second past timeEnd for four missions, while the last one has two more days.
    Engine::UnixClock::Set(kStart + 86401);
    Restart();
    ASSERT_NE(Missions(), nullptr);
    const auto after = Records();
    // One mission is fewer than numMissions, so a whole batch is drawn, not just the four that are
    // missing. Seven kinds less the kept one leave six to draw five from.
    ASSERT_EQ(after.size(), 6u);  // the kept one and a fresh batch of five
    // The survivor keeps its id and moves to the front; new missions are appended behind it.
    EXPECT_EQ(after.front().missionId, before.back().missionId);
    EXPECT_EQ(Kinds(after).size(), 6u);
    for (std::size_t i = 1; i < after.size(); ++i) {
        EXPECT_NE(after[i].missionType, keptKind);
        EXPECT_EQ(after[i].missionId, static_cast<std::int32_t>(5 + i));  // 6 to 10
        EXPECT_EQ(after[i].timeStart, kStart + 86401);
    }
}

// The console reads the missions and moves one on as its events would; it cannot collect.
TEST_F(MissionManagerTest, TheConsoleListsTheMissionsAndAdvancesAKind) {
    const MissionData first = Records().front();
    Engine::Json answer =
        Engine::Console::ExecuteLine(R"({"cmd":"missions.progress","missionType":)" +
                                         std::to_string(first.missionType) + R"(,"amount":1000})",
                                     *world);
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    // The console goes through the same limit as the events: of the 1000 steps asked for, the
    // answer shows the target. The default of -1 makes a missing field fail.
    EXPECT_EQ(answer.value("amount", -1), first.amountRequired);
    answer = Engine::Console::ExecuteLine(R"({"cmd":"missions"})", *world);
    ASSERT_EQ(answer["missions"].size(), 5u) << answer.dump();
    EXPECT_EQ(answer["missions"][0].value("state", ""), "complete");
    // One of the five missions was completed above, so 1 is collectable and 4 are pending.
    EXPECT_EQ(answer.value("collectable", -1), 1);
    EXPECT_EQ(answer.value("pending", -1), 4);
    // Five of seven kinds are drawn, so two are unused and front() has an element.
    const std::int32_t unused = Missions()->GetUnusedMissionTypes().front();
    answer = Engine::Console::ExecuteLine(
        R"({"cmd":"missions.progress","missionType":)" + std::to_string(unused) + "}", *world);
    EXPECT_EQ(answer, Engine::Console::Fail("no current mission of type " + std::to_string(unused)));
}

}  // namespace
}  // namespace Modules::Game::Missions
