// The global missions as a player meets them in the shipped game: a seeded batch, a mission done in zone 2
// through the hive's popup, the HUD's missions button, the popup and its collect button, coins that pay the
// reward as they land, and a restart that keeps what was drawn and paid.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameRandom.h"
#include "engine/camera/Camera.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/missions/managers/MissionManager.h"
#include "game/missions/ui/MissionItem.h"
#include "game/missions/ui/MissionsButton.h"
#include "game/missions/ui/MissionsPopup.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/WorkerComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/components/WorkerZoneGameMode.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/ui/BuildingPopups.h"
#include "game/workerzone/ui/WorkerZoneScreen.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace {

namespace Game = Modules::Game;
using Game::Missions::DataObjects::MissionData;
using Modules::Framework::Services::ServiceContainer;

// Simulated seconds per frame, 20 frames to the second: stepping 2.5 s runs 50 frames.
constexpr float kFrame = 0.05f;
// The Unix time each test starts from; the time left shown by the popup is checked against it.
constexpr std::int64_t kStart = 1'700'000'000;
constexpr std::int32_t kHoney = 1;
constexpr std::int32_t kBuildWorkers = 3;
// This seed draws a batch with a bee mission, which a player can finish in zone 2 at once.
constexpr std::uint32_t kSeed = 5;
// Long enough for a reward's coins to land. The exact balance checks come only after this much
// stepping, as coins still in the air have not been credited yet.
constexpr float kFlightSeconds = 4;

// Fixes the clock and the random seed before any scene exists. It is a base class rather than a
// member or a SetUp step because bases are constructed before members and before SetUp runs.
struct SeededStart {
    SeededStart() {
        Engine::UnixClock::Set(kStart);
        SeedGameRandom(kSeed);
    }
    // Bases are destroyed in reverse order, so the clock is released only after the scene is gone.
    ~SeededStart() { Engine::UnixClock::Release(); }
};

// The order of the bases matters: SeededStart stands before ShippedMainScene, so the scene is
// constructed with the clock at kStart and the seed in place. Swapped, the scene would start on
// the real time and an unseeded batch, and the test that needs a bee mission could not count on
// one.
class MissionsTest : public ::testing::Test,
                     protected SeededStart,
                     protected Game::Testing::ShippedMainScene {
protected:
    MissionsTest() : ShippedMainScene(kFrame) {}

    // A fatal failure here keeps the test body from running, so the tests can use the scene
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(loaded); }

    // Looked up on each call instead of being kept, so that calls made after Restart() ask the
    // container again and do not use a pointer from before it.
    static Game::Missions::Managers::MissionManager* Missions() {
        return ServiceContainer::Get<Game::Missions::Managers::MissionManager>();
    }
    static Game::Currency::Managers::CurrencyManager* Currencies() {
        return ServiceContainer::Get<Game::Currency::Managers::CurrencyManager>();
    }
    static Modules::Framework::UI::Popups::PopupManager* Popups() {
        return ServiceContainer::Get<Modules::Framework::UI::Popups::PopupManager>();
    }
    double Honey() const { return Currencies()->GetAmount(kHoney); }

    // Zone 2 with its HUD in place.
    void EnterZone2() {
        // Passed by address below; it lives until the end of this function, so it outlasts the
        // frames stepped after the switch.
        const Game::Zone::DataObjects::ShowZoneGameModeArgs args(2);
        ServiceContainer::Get<Modules::Framework::GameModes::GameModeManager>()->SwitchTo("workerzone",
                                                                                          &args);
        world->StepSeconds(2.5, kFrame);
        mode = world->FindObjectOfType<Game::WorkerZone::Components::WorkerZoneGameMode>();
        // These assertions return from this helper only. Callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test too, since mode or button may still be null.
        ASSERT_NE(mode, nullptr);
        auto* screens = ServiceContainer::Get<Modules::Framework::UI::Screens::ScreenManager>();
        auto* screen = screens->Find<Game::WorkerZone::UI::WorkerZoneScreen>("workerzone_screen");
        ASSERT_NE(screen, nullptr);
        button = screen->gameObject().GetComponentInChildren<Game::Missions::UI::MissionsButton>();
        ASSERT_NE(button, nullptr) << "the HUD has no missions button";
    }
    // From here on only the coins credit honey: no idle income, no bees delivering.
    void OnlyCoinsCredit() {
        if (auto* idle = ServiceContainer::Get<Game::IdleIncome::Managers::IdleIncomeManager>())
            idle->SetEnabled(false);
        // Uses mode, so EnterZone2 must have run first.
        for (auto* bee : mode->GetWorkerZoneComponent()->FindWorkers()) world->Destroy(bee->gameObject());
        world->Step(kFrame);
    }
    // Fails the test if the tap does not go through, but returns only from this helper; the test
    // itself goes on.
    void Tap(const Engine::Component& control) { ASSERT_TRUE(TapControl(control)); }

    // The rows of the open popup, by mission id.
    std::vector<Game::Missions::UI::MissionItem*> Rows() const {
        // Empty when the popup is not found. Only direct children of the content are looked at,
        // and those without a MissionItem are skipped.
        std::vector<Game::Missions::UI::MissionItem*> rows;
        auto* popup = Popups()->Find<Game::Missions::UI::MissionsPopup>("missions");
        if (popup == nullptr)
            return rows;
        for (const auto& child : popup->rectTransformContent->gameObject().children())
            if (auto* row = child->GetComponent<Game::Missions::UI::MissionItem>())
                rows.push_back(row);
        return rows;
    }
    // Null when the popup is not found or has no row for this id. Tests that use the result
    // unchecked do so after OpenMissionsFromTheHud has compared the number of rows with the number
    // of missions.
    Game::Missions::UI::MissionItem* Row(std::int32_t missionId) const {
        for (auto* row : Rows())
            if (row->missionId == missionId)
                return row;
        return nullptr;
    }
    // Needs the button found by EnterZone2. The second of stepping gives the popup 20 frames to
    // open before its rows are counted.
    void OpenMissionsFromTheHud() {
        Tap(*button);
        world->StepSeconds(1, kFrame);
        ASSERT_TRUE(Popups()->IsVisible("missions"));
        ASSERT_EQ(Rows().size(), Missions()->CurrentMissions().size());
    }

    // Both are set by EnterZone2, point into the scene and are not owned. Restart() does not
    // refresh them, so they must not be used after it.
    Game::WorkerZone::Components::WorkerZoneGameMode* mode = nullptr;
    Game::Missions::UI::MissionsButton* button = nullptr;
};

TEST_F(MissionsTest, ABeeMissionDoneInZone2IsCollectedFromTheHudAndPaidOnceAsItsCoinsLand) {
    ASSERT_NO_FATAL_FAILURE(EnterZone2());
    const MissionData* drawn = Missions()->FindMissionDataByMissionType(kBuildWorkers);
    ASSERT_NE(drawn, nullptr) << "seed " << kSeed << " no longer draws a bee mission";
    // Copies of this mission and of the others, not pointers: the test changes the live data and
    // restarts the game, then compares the result with the values as first drawn.
    const MissionData mission = *drawn;
    std::vector<MissionData> others;
    for (const auto* m : Missions()->CurrentMissions())
        if (m->missionId != mission.missionId)
            others.push_back(*m);
    // All five missions are still running, so the badge shows 5 and nothing is ready.
    EXPECT_TRUE(button->panelIndicator->activeInHierarchy());
    EXPECT_EQ(button->textIndicator->text, "5");
    EXPECT_FALSE(button->panelReady->activeInHierarchy());

    // The bees, bought as a player buys them: the hive, then its popup's build button.
    auto* workers = ServiceContainer::Get<Game::WorkerZone::Managers::WorkerManager>();
    auto* hive = mode->GetWorkerZoneComponent()->FindBase();
    ASSERT_NE(hive, nullptr);
    // The hive stands in the zone and not in the UI, so the tap goes through the zone's camera.
    ASSERT_TRUE(TapInZone(*mode->zoneCamera(), hive->gameObject()));
    world->StepSeconds(1, kFrame);
    auto* hivePopup = Popups()->Find<Game::WorkerZone::UI::UpgradeBasePopup>("upgrade_base");
    ASSERT_NE(hivePopup, nullptr);
    // Enough honey that the price does not stop the purchases; CanBuildWorker confirms it before
    // each tap.
    Currencies()->Credit(kHoney, 1e6);
    for (int bee = 0; bee < mission.amountRequired; ++bee) {
        ASSERT_TRUE(workers->CanBuildWorker(2));
        Tap(*hivePopup->buildButton.Get());
    }
    // One tap buys one bee, and no frame runs between the taps and this check, so the mission must
    // count each bee as it is bought.
    EXPECT_EQ(Missions()->FindMissionData(mission.missionId)->amount, mission.amountRequired);
    Tap(*hivePopup->closeButton.Get());
    world->StepSeconds(1, kFrame);
    ASSERT_FALSE(Popups()->IsVisible("upgrade_base"));
    // The HUD shows a mission ready; the badge counts those still running.
    EXPECT_TRUE(button->panelReady->activeInHierarchy());
    EXPECT_EQ(button->textIndicator->text, "4");

    ASSERT_NO_FATAL_FAILURE(OpenMissionsFromTheHud());
    auto* row = Row(mission.missionId);
    ASSERT_NE(row, nullptr);
    const std::string target = std::to_string(mission.amountRequired);
    EXPECT_EQ(row->textAmount->text, target + "/" + target);
    EXPECT_EQ(row->progressBar->progress(), 1.0f);
    EXPECT_EQ(row->textTitle->text, "Growing swarm");
    // The test has not moved the clock since SeededStart set it, so the batch shows its full day.
    EXPECT_EQ(row->textTimeLeft->text, "24 h 0 min left");
    EXPECT_TRUE(row->collectButton->isEnabled());
    EXPECT_EQ(row->collectButton->textAmount->text,
              Game::Common::Classes::Numbers::ToNiceNumber(mission.reward));
    for (const auto& other : others) EXPECT_FALSE(Row(other.missionId)->collectButton->isEnabled());

    OnlyCoinsCredit();
    world->StepSeconds(kFlightSeconds, kFrame);  // the zone missions' coins of those bees land first
    // Taken after the earlier coins have landed and the other income is off; otherwise the exact
    // comparisons below would include honey from elsewhere.
    const double before = Honey();
    // No frame runs between this tap and the next two checks: the mission is marked collected at
    // once, while the reward is credited only as the coins land.
    Tap(*row->collectButton.Get());
    EXPECT_TRUE(Missions()->FindMissionData(mission.missionId)->collected);
    EXPECT_LT(Honey(), before + mission.reward) << "paid before the coins landed";
    world->StepSeconds(kFlightSeconds, kFrame);
    EXPECT_DOUBLE_EQ(Honey(), before + mission.reward);
    // A second tap pays nothing: the button is off and the mission is collected.
    EXPECT_FALSE(row->collectButton->isEnabled());
    // Tap still requires the tap itself to go through, though the button is disabled; what must
    // not happen is a second payment.
    Tap(*row->collectButton.Get());
    world->StepSeconds(kFlightSeconds, kFrame);
    EXPECT_DOUBLE_EQ(Honey(), before + mission.reward);
    EXPECT_FALSE(button->panelReady->activeInHierarchy());

    // Restarted within the day: the collected mission can never pay again, the others are as they were.
    Restart();
    ASSERT_TRUE(loaded);
    // Found again by id, as the data pointers from before the restart are no longer to be used.
    const MissionData* collected = Missions()->FindMissionData(mission.missionId);
    ASSERT_NE(collected, nullptr);
    EXPECT_TRUE(collected->collected);
    EXPECT_FALSE(Missions()->CanCollectMission(mission.missionId));
    for (const auto& other : others) {
        const MissionData* kept = Missions()->FindMissionData(other.missionId);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(*kept, other);
    }
    // The collected mission still takes its place in the batch, hence the one added to the others:
    // nothing was drawn to replace it.
    EXPECT_EQ(Missions()->CurrentMissions().size(), others.size() + 1);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));
}

// On the world map the coins fly to its header's balances, the first of its particle layers.
TEST_F(MissionsTest, CollectedOnTheWorldMapTheRewardFliesToItsHeader) {
    ServiceContainer::Get<Modules::Framework::GameModes::GameModeManager>()->SwitchTo("worldmap");
    world->StepSeconds(2, kFrame);
    auto* screens = ServiceContainer::Get<Modules::Framework::UI::Screens::ScreenManager>();
    auto* map = screens->Find("worldmap_screen");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->gameObject().activeInHierarchy());
    // OnlyCoinsCredit cannot be used here: it reads mode, which stays null because this test never
    // enters the zone through EnterZone2.
    if (auto* idle = ServiceContainer::Get<Game::IdleIncome::Managers::IdleIncomeManager>())
        idle->SetEnabled(false);
    // Whichever mission comes first will do, since it is completed through the manager and not by
    // playing.
    MissionData* mission = Missions()->CurrentMissions().front();
    Missions()->AccumulateMission(mission, mission->amountRequired);
    const std::int32_t id = mission->missionId;
    // The reward's own currency is read here, before collecting, and used for both balances, so
    // the test does not depend on this mission paying honey.
    const Game::Currency::DataObjects::CurrencyAmount reward = Missions()->GetMissionReward(id);
    // Opened directly, because the missions button is only looked up in EnterZone2.
    Popups()->Show("missions");
    world->StepSeconds(1, kFrame);
    auto* row = Row(id);
    ASSERT_NE(row, nullptr);
    const double before = Currencies()->GetAmount(reward.currencyId);

    Tap(*row->collectButton.Get());
    // Checked before any frame runs: the coins must already be in the header's layer when the tap
    // returns, and the zones' layer must stay empty.
    const Engine::GameObject* header = map->gameObject().Find("Particles");
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->children().empty()) << "no coins in the header's layer";
    EXPECT_TRUE(map->gameObject().Find("ParticlesZones")->children().empty());
    world->StepSeconds(kFlightSeconds, kFrame);
    EXPECT_DOUBLE_EQ(Currencies()->GetAmount(reward.currencyId), before + reward.amount);
}

// Five missions in every state: two running, two complete, one collected. The badge counts the running
// ones; each row shows its count, its bar and whether it can be collected.
TEST_F(MissionsTest, ThePopupShowsEachMissionInItsState) {
    ASSERT_NO_FATAL_FAILURE(EnterZone2());
    auto rows = Missions()->CurrentMissions();
    ASSERT_EQ(rows.size(), 5u);
    // These point at the live missions, so the change reaches the popup. A target of 7 makes 3 a
    // partial count whatever the seed drew.
    rows[0]->amountRequired = 7;
    Missions()->AccumulateMission(rows[0], 3);  // 3/7
    Missions()->AccumulateMission(rows[1], rows[1]->amountRequired);
    Missions()->AccumulateMission(rows[2], rows[2]->amountRequired);
    // Completed first, then collected through the manager, with no coins or popup involved.
    Missions()->AccumulateMission(rows[3], rows[3]->amountRequired);
    Missions()->CollectMission(rows[3]->missionId);
    // Gives the HUD a frame to take up the changes before it is read.
    world->Step(kFrame);
    // The running ones are rows[0] at 3/7 and rows[4], which was left untouched; the two complete
    // and the one collected are not counted.
    EXPECT_EQ(button->textIndicator->text, "2");
    EXPECT_TRUE(button->panelReady->activeInHierarchy());

    ASSERT_NO_FATAL_FAILURE(OpenMissionsFromTheHud());
    auto* running = Row(rows[0]->missionId);
    EXPECT_EQ(running->textAmount->text, "3/7");
    EXPECT_FLOAT_EQ(running->progressBar->progress(), 3.0f / 7.0f);
    EXPECT_FALSE(running->collectButton->isEnabled());
    EXPECT_TRUE(Row(rows[1]->missionId)->collectButton->isEnabled());
    EXPECT_TRUE(Row(rows[2]->missionId)->collectButton->isEnabled());
    auto* collected = Row(rows[3]->missionId);
    EXPECT_FALSE(collected->collectButton->isEnabled());
    // The button is disabled for a running mission as well, so the label is what tells a collected
    // one apart.
    EXPECT_EQ(collected->collectButton->textLabel->text, "Collected");
    // The time left follows the Unix clock.
    Engine::UnixClock::Set(kStart + 86400 - 90);
    world->Step(kFrame);
    // 90 s of the day remain, which is 1.5 minutes, and the text rounds up to 2.
    EXPECT_EQ(running->textTimeLeft->text, "0 h 2 min left");
}

}  // namespace
