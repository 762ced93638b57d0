// A new player's way through the base zone, from a fresh store and by taps alone: the first buildings with
// their timers, an accelerator and an early finish paid at the price the table gives, collecting a finished
// building, a research, and the scout tower's exploration bee, whose resources are credited as they land
// and then unlock zone 3 from its marker on the world map.
//
// Two things are not played by taps: the honey for all this is granted at the start (a fresh save holds
// 100, and earning it in a worker zone is another test's business), and the accelerator is added as a
// watched video would add it (no video can be watched here).

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/UnixClock.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/dataobjects/BaseBuildingDefinition.h"
#include "game/basezone/testing/ShippedBaseZone.h"
#include "game/basezone/ui/BuildingInProgressPopup.h"
#include "game/basezone/ui/BuildingsPopup.h"
#include "game/exploration/managers/ExplorationManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"
#include "game/exploration/ui/ScoutTowerPopup.h"
#include "game/research/managers/ResearchManager.h"
#include "game/research/ui/ResearchPopup.h"
#include "game/worldmap/components/WorldMapComponent.h"
#include "game/worldmap/components/WorldMapWorkerZoneComponent.h"
#include "game/worldmap/ui/popups/unlockzone/UnlockZonePopup.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::BaseZone {
namespace {

using Framework::Services::ServiceContainer;

constexpr std::int32_t kPollen = 1;
constexpr std::int32_t kZone3Pollen = 4;  // its price (content/definitions/zones/zone3.json)
constexpr float kFlightSeconds = 4;

class BaseZoneJourney : public ::testing::Test, protected Testing::ShippedBaseZone {
protected:
    void SetUp() override {
        ASSERT_TRUE(Ready());
        // Nothing but what is played here changes the balances.
        auto* idle = ServiceContainer::Get<IdleIncome::Managers::IdleIncomeManager>();
        ASSERT_NE(idle, nullptr);
        idle->SetEnabled(false);
    }

    UI::BuildingItem* ListItem(std::int32_t id) {
        Tap(screen->buildButton.Get());
        Settle();
        auto* list = popups->Find<UI::BuildingsPopup>("buildings");
        if (list == nullptr)
            return nullptr;
        for (auto* item : list->rectTransformContent->gameObject().GetComponentsInChildren<UI::BuildingItem>(true))
            if (item->baseBuildingId == id)
                return item;
        return nullptr;
    }
    void Close(const Framework::UI::Popups::PopupBehaviour* popup) {
        ASSERT_NE(popup, nullptr);
        Tap(popup->closeButton.Get());
        Settle();
        ASSERT_FALSE(popups->IsAnyPopupVisible());
    }
    double FinishPrice(std::int32_t id, std::int64_t secondsLeft) const {
        const auto* definition = buildings->FindBaseBuildingDefinitionById(id);
        return definition->FindByLevel(buildings->GetBaseBuildingLevel(id) + 1)->finishCosts *
               static_cast<double>(secondsLeft) / 60.0;
    }
};

TEST_F(BaseZoneJourney, FromAFreshStoreToZoneThreeByTaps) {
    auto* explorations = ServiceContainer::Get<Exploration::Managers::ExplorationManager>();
    auto* researches = ServiceContainer::Get<Research::Managers::ResearchManager>();
    auto* zones = ServiceContainer::Get<Zone::Managers::ZoneManager>();
    ASSERT_NE(explorations, nullptr);
    ASSERT_NE(researches, nullptr);
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(currencies->GetAmount(kRoyalJelly), 10) << "a fresh store";
    ASSERT_EQ(resources->GetAmount(kPollen), 0);
    ASSERT_FALSE(zones->IsZoneUnlocked(3));
    Enter();
    SetBalance(kHoney, 5000);

    // The laboratory from the list, sped up by an accelerator and finished early for royal jelly.
    auto* item = ListItem(kLaboratory);
    ASSERT_NE(item, nullptr);
    Tap(item->unlockButton.Get());
    world->Step(kFrame);
    EXPECT_DOUBLE_EQ(currencies->GetAmount(kHoney), 5000 - 800);
    auto* construction = popups->Find<UI::BuildingInProgressPopup>("building_in_progress");
    ASSERT_NE(construction, nullptr);
    buildings->AddAccelerator(kLaboratory, 1);
    Tap(construction->accelerationButton.Get());
    EXPECT_EQ(construction->textProgressBarLabel->text, "00:05:00");
    MoveClock(20);
    EXPECT_EQ(construction->textProgressBarLabel->text, "00:04:40");
    const double price = FinishPrice(kLaboratory, 280);
    EXPECT_DOUBLE_EQ(construction->finishButton->amount(), price);
    Tap(construction->finishButton.Get());
    EXPECT_DOUBLE_EQ(currencies->GetAmount(kRoyalJelly), 10 - price);
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kLaboratory), 1);
    Settle();
    EXPECT_FALSE(popups->IsAnyPopupVisible());

    // The research hall from its own popup, left to run out, then collected there.
    TapBuilding(kResearch);
    Settle();
    auto* research = popups->Find<Research::UI::ResearchPopup>("research");
    ASSERT_NE(research, nullptr);
    Tap(research->buildingItem->unlockButton.Get());
    world->Step(kFrame);
    Close(popups->Find<UI::BuildingInProgressPopup>("building_in_progress"));
    // Past the last second, in which the building still counts as under construction.
    MoveClock(301);
    TapBuilding(kResearch);
    Settle();
    research = popups->Find<Research::UI::ResearchPopup>("research");
    ASSERT_NE(research, nullptr);
    Tap(research->buildingItem->completeButton.Get());
    EXPECT_EQ(buildings->GetBaseBuildingLevel(kResearch), 1);
    // Its first research, bought in the tab that opened with the building.
    const auto entries = research->tabView->gameObject().GetComponentsInChildren<Research::UI::ResearchItem>();
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(Shown(research->tabView.Get()));
    Tap(entries.front()->unlockButton.Get());
    EXPECT_TRUE(researches->IsResearchComplete(entries.front()->researchId));
    Close(research);

    // The scout tower, then trips of the exploration bee until there is pollen enough for zone 3.
    item = ListItem(kScoutTower);
    ASSERT_NE(item, nullptr);
    Tap(item->unlockButton.Get());
    world->Step(kFrame);
    Close(popups->Find<UI::BuildingInProgressPopup>("building_in_progress"));
    MoveClock(601);
    TapBuilding(kScoutTower);
    Settle();
    auto* tower = popups->Find<Exploration::UI::ScoutTowerPopup>("scouttower");
    ASSERT_NE(tower, nullptr);
    Tap(tower->buildingItem->completeButton.Get());
    ASSERT_EQ(buildings->GetBaseBuildingLevel(kScoutTower), 1);
    auto* tab = tower->explorationTabViewContent.Get();
    ASSERT_TRUE(Shown(tab));
    int trips = 0;
    while (resources->GetAmount(kPollen) < kZone3Pollen && trips < 40) {
        ++trips;
        Tap(tab->sendPanel->sendButton.Get());
        const auto* bee = explorations->GetCurrentExplorationBee();
        ASSERT_NE(bee, nullptr);
        std::int32_t pollen = 0;
        for (const auto& entry : bee->resources) pollen += entry.resourceId == kPollen ? entry.amount : 0;
        const std::int32_t before = resources->GetAmount(kPollen);
        MoveClock(1800);
        Tap(tab->inProgressPanel->collectButton.Get());
        EXPECT_EQ(resources->GetAmount(kPollen), before) << "credited as the particles land, not before";
        world->StepSeconds(kFlightSeconds, kFrame);
        EXPECT_EQ(resources->GetAmount(kPollen), before + pollen);
    }
    EXPECT_GE(resources->GetAmount(kPollen), kZone3Pollen) << "after " << trips << " trips";
    Close(tower);

    // Back on the world map, zone 3's marker opens its unlock popup, which takes the pollen.
    Tap(screen->worldMapButton.Get());
    world->StepSeconds(2.5, kFrame);
    ASSERT_EQ(modes->FindActiveGameMode()->gameModeId, "worldmap");
    auto* map = world->FindObjectOfType<WorldMap::Components::WorldMapComponent>(true);
    ASSERT_NE(map, nullptr);
    WorldMap::Components::WorldMapWorkerZoneComponent* marker = nullptr;
    for (auto* m : map->FindWorldMapWorkerZoneComponent())
        if (m->zoneId == 3)
            marker = m;
    ASSERT_NE(marker, nullptr);
    TapAt(marker->rectTransform->screenRect().Center());
    Settle();
    auto* unlock = world->FindObjectOfType<WorldMap::UI::Popups::UnlockZone::UnlockZonePopup>();
    ASSERT_NE(unlock, nullptr);
    const std::int32_t pollen = resources->GetAmount(kPollen);
    Tap(unlock->buttonUnlock.Get());
    EXPECT_TRUE(zones->IsZoneUnlocked(3));
    EXPECT_EQ(resources->GetAmount(kPollen), pollen - kZone3Pollen);
}

}  // namespace
}  // namespace Modules::Game::BaseZone
