// The scout tower's popup as the game ships it, by taps: unavailable before the tower stands, sending the
// exploration bee at the tower's level, its trip at the edges of the timer, shortening and finishing it, and
// collecting it, whose resources fly to the base zone screen's header and are credited as they land.

#include "game/exploration/ui/ScoutTowerPopup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/UnixClock.h"
#include "engine/render/DrawList.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/testing/ShippedBaseZone.h"
#include "game/common/Numbers.h"
#include "game/exploration/managers/ExplorationManager.h"
#include "game/testing/ShippedRewardedVideo.h"

namespace Modules::Game::Exploration::UI {
namespace {

// Long enough for every particle of a burst to land.
constexpr float kFlightSeconds = 4;

class ScoutTowerPopupTest : public ::testing::Test, protected BaseZone::Testing::ShippedBaseZone {
protected:
    void SetUp() override {
        ASSERT_TRUE(Ready());
        explorations = Framework::Services::ServiceContainer::Get<Managers::ExplorationManager>();
        ASSERT_NE(explorations, nullptr);
    }
    void BuildTower(int level) {
        SetBalance(kHoney, 1e6);
        for (int i = 0; i < level; ++i) {
            buildings->StartBuildingUpgrade(kScoutTower);
            Engine::UnixClock::Advance(buildings->FindBaseBuildingData(kScoutTower)->timeEnd -
                                       Engine::UnixClock::Now());
            buildings->CompleteBaseBuildingUpgrade(kScoutTower);
        }
    }
    ScoutTowerPopup* Open() {
        TapBuilding(kScoutTower);
        Settle();
        popup = popups->Find<ScoutTowerPopup>("scouttower");
        tab = popup != nullptr ? popup->explorationTabViewContent.Get() : nullptr;
        trip = tab != nullptr ? tab->inProgressPanel.Get() : nullptr;
        return popup;
    }
    void Send() {
        Tap(tab->sendPanel->sendButton.Get());
        world->Step(kFrame);
    }
    std::map<std::int32_t, std::int32_t> Drawn() const {
        std::map<std::int32_t, std::int32_t> drawn;
        for (const auto& entry : explorations->GetCurrentExplorationBee()->resources)
            drawn[entry.resourceId] += entry.amount;
        return drawn;
    }

    Managers::ExplorationManager* explorations = nullptr;
    ScoutTowerPopup* popup = nullptr;
    ExplorationTabViewContent* tab = nullptr;
    ExplorationInProgressPanel* trip = nullptr;
};

TEST_F(ScoutTowerPopupTest, BeforeTheTowerStandsOnlyItsItemIsOffered) {
    Enter();
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown(popup->panelUnavailable.Get()));
    EXPECT_FALSE(Shown(popup->tabView.Get()));
    EXPECT_TRUE(Shown(popup->buildingItem->unlockButton.Get()));
}

// The exploration tab's video is offered while the bee is out without accelerators: watched to its end it
// gives the bee one, skipped it gives none.
TEST_F(ScoutTowerPopupTest, TheTripVideoGivesTheBeeOneAccelerator) {
    Game::Testing::ShippedRewardedVideo ads(*this, kFrame);
    BuildTower(1);
    Enter();
    ASSERT_NE(Open(), nullptr);
    Send();
    const auto* bee = explorations->GetCurrentExplorationBee();
    ASSERT_NE(bee, nullptr);
    auto* video = trip->rewardedVideoButton.Get();
    EXPECT_EQ(video->placementKey, "exploration_accelerator");
    ads.Watch(*video, true);
    EXPECT_EQ(explorations->GetCurrentExplorationBee()->accelerators, 0);
    ads.Watch(*video);
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"exploration_accelerator"});
    EXPECT_EQ(explorations->GetCurrentExplorationBee()->accelerators, 1);
    EXPECT_FALSE(Shown(video));
    EXPECT_TRUE(Shown(trip->accelerateButton.Get()));
}

TEST_F(ScoutTowerPopupTest, SendFollowCollectAndTheResourcesAreCreditedAsTheyLand) {
    BuildTower(1);
    Enter();
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(trip, nullptr);
    EXPECT_TRUE(Shown(tab->sendPanel.Get()));
    EXPECT_FALSE(Shown(trip));
    EXPECT_EQ(tab->sendPanel->sendButton->amount(), 100);
    EXPECT_TRUE(Enabled(tab->sendPanel->sendButton.Get()));

    Send();
    ASSERT_NE(explorations->GetCurrentExplorationBee(), nullptr);
    EXPECT_EQ(explorations->GetCurrentExplorationBee()->level, 1);
    EXPECT_FALSE(Shown(tab->sendPanel.Get()));
    EXPECT_TRUE(Shown(trip));
    const auto drawn = Drawn();
    // One reward item per resource drawn, whatever the number of draws.
    std::set<std::int32_t> shown;
    for (auto* item : tab->RewardItems()) shown.insert(item->resourceId);
    std::set<std::int32_t> expected;
    for (const auto& [id, amount] : drawn) expected.insert(id);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(trip->textTimer->text, "00:10:00");

    // One second left, then the trip's end: the buttons change within a second by themselves.
    MoveClock(599);
    EXPECT_EQ(trip->textTimer->text, "00:00:01");
    EXPECT_TRUE(Shown(trip->finishButton.Get()));
    EXPECT_TRUE(Shown(trip->rewardedVideoButton.Get()));
    EXPECT_FALSE(Shown(trip->collectButton.Get()));
    EXPECT_DOUBLE_EQ(trip->finishButton->amount(), 1.0 / 60.0);
    MoveClock(1);
    EXPECT_EQ(trip->textTimer->text, "00:00:00");
    EXPECT_FALSE(Shown(trip->finishButton.Get()));
    EXPECT_FALSE(Shown(trip->rewardedVideoButton.Get()));
    EXPECT_TRUE(Shown(trip->collectButton.Get()));

    std::map<std::int32_t, std::int32_t> before;
    for (const auto& [id, amount] : drawn) before[id] = resources->GetAmount(id);
    Tap(trip->collectButton.Get());
    EXPECT_EQ(explorations->GetCurrentExplorationBee(), nullptr);
    for (const auto& [id, amount] : drawn) EXPECT_EQ(resources->GetAmount(id), before[id]) << "still flying";
    // Flying over the popup, not hidden under it: the frame's last picture is a resource.
    world->Step(kFrame);
    const std::vector<Engine::DrawItem> items = Engine::DrawList::Collect(*world).items;
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items.back().spriteName == "icon_pollen_0" || items.back().spriteName == "icon_propolis_0")
        << items.back().spriteName;
    world->StepSeconds(kFlightSeconds, kFrame);
    for (const auto& [id, amount] : drawn) EXPECT_EQ(resources->GetAmount(id), before[id] + amount) << id;
    EXPECT_TRUE(Shown(tab->sendPanel.Get()));
    EXPECT_TRUE(tab->RewardItems().empty());
    // The storage tab follows the balances.
    auto* storage = popup->storageTabViewContent.Get();
    ASSERT_EQ(storage->storageItems().size(), 2u);
    for (const auto& ref : storage->storageItems())
        EXPECT_EQ(ref->textAmount->text, Common::Classes::Numbers::ToNiceNumber(resources->GetAmount(ref->resourceId)));
}

TEST_F(ScoutTowerPopupTest, TheTowerLevelPicksTheTripAndItCanBeShortenedOrEndedForItsPrice) {
    BuildTower(2);
    Enter();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(tab->sendPanel->sendButton->amount(), 400);
    Send();
    const auto* bee = explorations->GetCurrentExplorationBee();
    ASSERT_NE(bee, nullptr);
    EXPECT_EQ(bee->level, 2);
    EXPECT_EQ(trip->textTimer->text, "00:20:00");

    // What a watched video would give (no video can be watched here).
    explorations->AddAccelerator(bee->explorationBeeId, 1);
    EXPECT_TRUE(Shown(trip->accelerateButton.Get()));
    EXPECT_FALSE(Shown(trip->rewardedVideoButton.Get()));
    Tap(trip->accelerateButton.Get());
    EXPECT_EQ(trip->textTimer->text, "00:10:00");
    EXPECT_TRUE(Shown(trip->rewardedVideoButton.Get()));

    SetBalance(kRoyalJelly, 100);
    EXPECT_DOUBLE_EQ(trip->finishButton->amount(), 10.0);
    Tap(trip->finishButton.Get());
    EXPECT_DOUBLE_EQ(currencies->GetAmount(kRoyalJelly), 90.0);
    EXPECT_TRUE(explorations->HasExplorationBeeReturned(bee->explorationBeeId));
    EXPECT_TRUE(Shown(trip->collectButton.Get()));
    EXPECT_FALSE(Shown(trip->finishButton.Get()));
}

}  // namespace
}  // namespace Modules::Game::Exploration::UI
