// The base zone as the game ships it, played by taps: the screen's header and its way back to the world map,
// the build button, the list of buildings with their states and prices, the construction popup at the edges
// of its timer and with the Unix clock moved under it, and the laboratory's booster technology popup.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/UnixClock.h"
#include "framework/gamemodes/GameModeBehaviour.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/dataobjects/BaseBuildingDefinition.h"
#include "game/basezone/testing/ShippedBaseZone.h"
#include "game/basezone/ui/BoosterTechPopup.h"
#include "game/basezone/ui/BuildingInProgressPopup.h"
#include "game/basezone/ui/BuildingItem.h"
#include "game/basezone/ui/BuildingsPopup.h"
#include "game/basezone/managers/BoosterTechnology.h"
#include "game/common/Numbers.h"
#include "game/testing/ShippedRewardedVideo.h"

namespace Modules::Game::BaseZone::UI {
namespace {

using Common::Classes::Numbers;

class BaseZoneUiTest : public ::testing::Test, protected Testing::ShippedBaseZone {
protected:
    void SetUp() override { ASSERT_TRUE(Ready()); }

    std::string ActiveMode() const {
        const auto* active = modes->FindActiveGameMode();
        return active != nullptr ? active->gameModeId : std::string();
    }
    BuildingsPopup* OpenList() {
        Tap(screen->buildButton.Get());
        Settle();
        return popups->Find<BuildingsPopup>("buildings");
    }
    std::vector<BuildingItem*> Items(const BuildingsPopup& list) const {
        return list.rectTransformContent->gameObject().GetComponentsInChildren<BuildingItem>(true);
    }
    BuildingItem* ItemOf(const BuildingsPopup& list, std::int32_t id) const {
        for (auto* item : Items(list))
            if (item->baseBuildingId == id)
                return item;
        return nullptr;
    }
    // Builds through the list: the construction popup comes up in place of the list.
    BuildingInProgressPopup* StartFromList(std::int32_t id) {
        auto* list = OpenList();
        EXPECT_NE(list, nullptr);
        if (list == nullptr)
            return nullptr;
        auto* item = ItemOf(*list, id);
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        Tap(item->unlockButton.Get());
        world->Step(kFrame);
        return popups->Find<BuildingInProgressPopup>("building_in_progress");
    }
    double Formula(std::int32_t id, std::int64_t secondsLeft) const {
        const auto* definition = buildings->FindBaseBuildingDefinitionById(id);
        const auto* row = definition->FindByLevel(buildings->GetBaseBuildingLevel(id) + 1);
        return row->finishCosts * static_cast<double>(secondsLeft) / 60.0;
    }
};

TEST_F(BaseZoneUiTest, HeaderComesInAndTheWayBackLeavesOnlyOnceTheHeaderIsOut) {
    Enter();
    EXPECT_EQ(ActiveMode(), "basezone");
    const auto* honey = screen->worldMapHeaderBar->currencyPanelSlots.front().currencyPanel.Get();
    ASSERT_NE(honey, nullptr);
    EXPECT_EQ(honey->amount(), currencies->GetAmount(kHoney));
    // The explored resources have somewhere to land: the icons of the header's resource panels.
    for (const auto& slot : screen->worldMapHeaderBar->resourcePanelSlots) {
        const Engine::Vec2 target = screen->resourceParticleSystem->FindResourceParticleTarget(slot.resourceId);
        EXPECT_GT(target.x, 0) << slot.resourceId;
        EXPECT_GT(target.y, 1500) << slot.resourceId;
    }

    Tap(screen->worldMapButton.Get());
    world->StepSeconds(1.0, kFrame);
    EXPECT_EQ(ActiveMode(), "basezone") << "the mode changes once the header is out and the screen dark";
    world->StepSeconds(1.5, kFrame);
    EXPECT_EQ(ActiveMode(), "worldmap");
}

TEST_F(BaseZoneUiTest, BuildButtonSwingsOnlyWhileAConstructionRuns) {
    Enter();
    EXPECT_FALSE(screen->buildButton->isPlaying());
    SetBalance(kHoney, 1000);
    buildings->StartBuildingUpgrade(kManagerHouse);
    modes->SwitchTo("worldmap");
    world->Step(kFrame);
    Enter();
    EXPECT_TRUE(screen->buildButton->isPlaying());
    const float before = screen->buildButton->imageIcon->transform().localRotation();
    world->StepSeconds(0.15, kFrame);
    EXPECT_NE(screen->buildButton->imageIcon->transform().localRotation(), before);
}

TEST_F(BaseZoneUiTest, ListShowsEveryBuildingWithItsPriceAndStartsAConstructionInPlaceOfItself) {
    Enter();
    SetBalance(kHoney, 1000);
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    std::vector<std::int32_t> ids;
    for (auto* item : Items(*list)) ids.push_back(item->baseBuildingId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{kResearch, kScoutTower, kLaboratory, kManagerHouse}));
    for (auto* item : Items(*list)) {
        SCOPED_TRACE(item->baseBuildingId);
        EXPECT_TRUE(Shown(item->unlockButton.Get()));
        EXPECT_FALSE(Shown(item->upgradeButton.Get()));
        EXPECT_FALSE(Shown(item->completeButton.Get()));
        EXPECT_FALSE(Shown(item->progressBarPanel.Get()));
        EXPECT_EQ(item->unlockButton->amount(), buildings->GetBaseBuildingUpgradeCosts(item->baseBuildingId).amount);
        EXPECT_TRUE(Enabled(item->unlockButton.Get()));
        EXPECT_EQ(item->progressBarLevel->progress(), 0);
    }
    // Less honey than the laboratory costs: its button is shown disabled and a tap does nothing.
    SetBalance(kHoney, 500);
    auto* laboratory = ItemOf(*list, kLaboratory);
    EXPECT_FALSE(Enabled(laboratory->unlockButton.Get()));
    Tap(laboratory->unlockButton.Get());
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kLaboratory), 0);
    EXPECT_FALSE(buildings->IsUpgradeInProgress(kLaboratory));

    Tap(ItemOf(*list, kManagerHouse)->unlockButton.Get());
    world->Step(kFrame);
    EXPECT_EQ(currencies->GetAmount(kHoney), 500 - 150);
    EXPECT_TRUE(buildings->IsUpgradeInProgress(kManagerHouse));
    EXPECT_FALSE(popups->IsVisible("buildings"));
    auto* construction = popups->Find<BuildingInProgressPopup>("building_in_progress");
    ASSERT_NE(construction, nullptr);
    EXPECT_EQ(construction->baseBuildingId(), kManagerHouse);
    EXPECT_EQ(construction->showAnimation.Get(), nullptr) << "the change happens without animation";
    Tap(construction->closeButton.Get());
    Settle();

    // While it runs, nothing else of the zone can be started; its own entry counts down.
    list = OpenList();
    ASSERT_NE(list, nullptr);
    for (auto* item : Items(*list)) {
        if (item->baseBuildingId == kManagerHouse) {
            EXPECT_TRUE(Shown(item->progressBarPanel.Get()));
            EXPECT_FALSE(Shown(item->unlockButton.Get()));
            EXPECT_EQ(item->textTimer->text, "00:02:00");
        } else {
            EXPECT_FALSE(Enabled(item->unlockButton.Get())) << item->baseBuildingId;
        }
    }
    // The timer runs out with the list open: the countdown goes and the collect button comes by itself.
    MoveClock(121);
    auto* house = ItemOf(*list, kManagerHouse);
    EXPECT_FALSE(Shown(house->progressBarPanel.Get()));
    EXPECT_TRUE(Shown(house->completeButton.Get()));
    Tap(house->completeButton.Get());
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kManagerHouse), 1);
    EXPECT_TRUE(Shown(house->upgradeButton.Get()));
    EXPECT_EQ(house->progressBarLevel->progress(), 1);
    EXPECT_EQ(house->textTitle->text, "Manager House - level 1");
}

// The construction popup one second before the end, in the last second and after it.
TEST(BaseZoneTimerTest, ConstructionPopupAtTheEdgesOfItsTimer) {
    using Testing::ShippedBaseZone;
    constexpr auto kNow = ShippedBaseZone::kNow;
    constexpr auto kHoney = ShippedBaseZone::kHoney;
    constexpr auto kManagerHouse = ShippedBaseZone::kManagerHouse;
    constexpr auto kFrame = ShippedBaseZone::kFrame;
    const auto Shown = &ShippedBaseZone::Shown;
    struct Edge {
        std::int64_t elapsed;
        const char* timer;
        bool finishShown;
        bool completeShown;
    };
    const Edge edges[] = {{119, "00:00:01", true, false}, {120, "00:00:00", false, true}, {121, "00:00:00", false, true}};
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.elapsed);
        Engine::UnixClock::Set(kNow);
        ShippedBaseZone game;
        ASSERT_TRUE(game.Ready());
        game.Enter();
        game.SetBalance(kHoney, 1000);
        game.buildings->StartBuildingUpgrade(kManagerHouse);  // 120 s
        game.TapBuilding(kManagerHouse);
        game.Settle();
        auto* popup = game.popups->Find<BuildingInProgressPopup>("building_in_progress");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->textProgressBarLabel->text, "00:02:00");
        game.MoveClock(edge.elapsed);
        if (edge.finishShown) {
            EXPECT_EQ(popup->textProgressBarLabel->text, edge.timer);
        }
        EXPECT_EQ(Shown(popup->finishButton.Get()), edge.finishShown);
        EXPECT_EQ(Shown(popup->rewardedVideoButton.Get()), edge.finishShown);
        EXPECT_EQ(Shown(popup->completeButton.Get()), edge.completeShown);
        if (edge.finishShown) {
            // 0.5 royal jelly a minute, for the one second left.
            EXPECT_DOUBLE_EQ(popup->finishButton->amount(), 0.5 / 60.0);
        }
        if (edge.completeShown) {
            game.Tap(popup->completeButton.Get());
            game.world->Step(kFrame);
            EXPECT_EQ(game.buildings->GetBaseBuildingLevel(kManagerHouse), 1);
            game.Settle();
            EXPECT_FALSE(game.popups->IsVisible("building_in_progress"));
        }
    }
}

TEST_F(BaseZoneUiTest, ClockMovedUnderTheOpenPopupKeepsTimeAndPriceRight) {
    Enter();
    SetBalance(kHoney, 1000);
    SetBalance(kRoyalJelly, 1000);
    auto* popup = StartFromList(kResearch);  // 300 s, 1 royal jelly a minute
    ASSERT_NE(popup, nullptr);
    Settle(1.1f);
    const auto* data = buildings->FindBaseBuildingData(kResearch);
    // Back by an hour: the bar stays at its start, the time left is the whole span and more, never negative.
    MoveClock(-3600);
    EXPECT_EQ(popup->textProgressBarLabel->text, "01:05:00");
    EXPECT_FLOAT_EQ(popup->progressBar->progress(), 0);
    EXPECT_GT(data->timeEnd - Engine::UnixClock::Now(), 300);
    // Finishing never costs more than the whole construction would.
    EXPECT_DOUBLE_EQ(popup->finishButton->amount(), Formula(kResearch, 300));
    // Forward past the start again: the price falls with the time left.
    MoveClock(3600 + 200);
    EXPECT_EQ(popup->textProgressBarLabel->text, "00:01:40");
    EXPECT_DOUBLE_EQ(popup->finishButton->amount(), Formula(kResearch, 100));
    // Finishing pays what is left now, and closes the popup.
    const double jelly = currencies->GetAmount(kRoyalJelly);
    Engine::UnixClock::Advance(10);
    Tap(popup->finishButton.Get());
    EXPECT_DOUBLE_EQ(currencies->GetAmount(kRoyalJelly), jelly - Formula(kResearch, 90));
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kResearch), 1);
    Settle();
    EXPECT_FALSE(popups->IsVisible("building_in_progress"));
}

// Watched to its end, the construction's video gives one accelerator, which then takes its place; skipped it
// gives none.
TEST_F(BaseZoneUiTest, TheConstructionVideoGivesOneAccelerator) {
    Game::Testing::ShippedRewardedVideo ads(*this, kFrame);
    Enter();
    SetBalance(kHoney, 1000);
    auto* popup = StartFromList(kLaboratory);
    ASSERT_NE(popup, nullptr);
    Settle();
    auto* video = popup->rewardedVideoButton.Get();
    EXPECT_EQ(video->placementKey, "building_accelerator");
    ads.Watch(*video, true);
    EXPECT_EQ(buildings->FindBaseBuildingData(kLaboratory)->accelerators, 0);
    ads.Watch(*video);
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"building_accelerator"});
    EXPECT_EQ(buildings->FindBaseBuildingData(kLaboratory)->accelerators, 1);
    EXPECT_FALSE(Shown(video));
    EXPECT_TRUE(Shown(popup->accelerationButton.Get()));
    EXPECT_EQ(popup->accelerationButton->amount(), 1);
}

TEST_F(BaseZoneUiTest, AcceleratorsShortenTheConstructionAndTheVideoIsOfferedWithoutThem) {
    Enter();
    SetBalance(kHoney, 1000);
    auto* popup = StartFromList(kLaboratory);  // 900 s
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->rewardedVideoButton.Get()));
    buildings->AddAccelerator(kLaboratory, 2);
    EXPECT_TRUE(Shown(popup->accelerationButton.Get()));
    EXPECT_FALSE(Shown(popup->rewardedVideoButton.Get()));
    EXPECT_EQ(popup->accelerationButton->amount(), 2);

    Tap(popup->accelerationButton.Get());
    EXPECT_EQ(popup->accelerationButton->amount(), 1);
    EXPECT_EQ(popup->textProgressBarLabel->text, "00:05:00");
    EXPECT_TRUE(popups->IsVisible("building_in_progress")) << "accelerating keeps the popup open";
    Tap(popup->accelerationButton.Get());
    // Ten more minutes than were left: complete at once.
    EXPECT_TRUE(buildings->IsBaseBuildingUpgradeComplete(kLaboratory));
    EXPECT_TRUE(Shown(popup->completeButton.Get()));
    EXPECT_FALSE(Shown(popup->accelerationButton.Get()));
    EXPECT_FALSE(Shown(popup->finishButton.Get()));
}

TEST_F(BaseZoneUiTest, BoosterTechnologyShowsTheZoneBoostersNowAndAtTheNextLevel) {
    Enter();
    TapBuilding(kLaboratory);
    Settle();
    auto* popup = popups->Find<BoosterTechPopup>("boostertech");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->panelUnavailable.Get()));
    EXPECT_FALSE(Shown(popup->panelBoosterTech.Get()));
    EXPECT_TRUE(Shown(popup->buildingItem->unlockButton.Get())) << "the item offers to build the laboratory";
    Tap(popup->closeButton.Get());
    Settle();

    SetBalance(kHoney, 1000);
    buildings->StartBuildingUpgrade(kLaboratory);
    MoveClock(901);
    TapBuilding(kLaboratory);
    Settle();
    popup = popups->Find<BoosterTechPopup>("boostertech");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->panelUnavailable.Get()));
    // Collected in the popup's own item: the popup shows the technology at once.
    Tap(popup->buildingItem->completeButton.Get());
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kLaboratory), 1);
    EXPECT_TRUE(Shown(popup->panelBoosterTech.Get()));
    EXPECT_FALSE(Shown(popup->panelUnavailable.Get()));
    auto* boosters = world->FindObjectOfType<Managers::BoosterTechnology>();
    ASSERT_NE(boosters, nullptr);
    const std::int32_t a = boosters->GetMaxCharges(2, 0);
    const std::int32_t b = boosters->GetMaxCharges(2, 1);
    EXPECT_EQ(popup->textCharges->text, std::to_string(a));
    EXPECT_EQ(popup->textChargesNext->text, "(+" + std::to_string(b - a) + ")");
    EXPECT_FALSE(popup->textRewards->text.empty());
    EXPECT_EQ(popup->textRewardsNext->text.rfind("(+", 0), 0u);
}

}  // namespace
}  // namespace Modules::Game::BaseZone::UI
