// The research building's popup as the game ships it, by taps: unavailable before the building stands, one
// tab per category with its researches in order, and buying one.

#include "game/research/ui/ResearchPopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/UnixClock.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/testing/ShippedBaseZone.h"
#include "game/research/managers/ResearchManager.h"

namespace Modules::Game::Research::UI {
namespace {

// A fixture over the shipped base zone. GoogleTest builds a new one for each test, so building
// levels and balances set in one test are set up again by the next.
class ResearchPopupTest : public ::testing::Test, protected BaseZone::Testing::ShippedBaseZone {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use the
        // scene and the manager without checking them again.
        ASSERT_TRUE(Ready());
        researches = Framework::Services::ServiceContainer::Get<Managers::ResearchManager>();
        ASSERT_NE(researches, nullptr);
    }
    // Builds the research building to `level` through the manager, as if played before.
    void BuildResearch(int level) {
        SetBalance(kHoney, 1e6);
        for (int i = 0; i < level; ++i) {
            buildings->StartBuildingUpgrade(kResearch);
            // The end time is read after the upgrade has started, and the clock is moved by
            // exactly what remains, so the timer has run out when the upgrade is completed.
            Engine::UnixClock::Advance(buildings->FindBaseBuildingData(kResearch)->timeEnd - Engine::UnixClock::Now());
            buildings->CompleteBaseBuildingUpgrade(kResearch);
        }
        // ASSERT macros return from the enclosing function without a value, so this helper has to
        // stay void.
        ASSERT_EQ(buildings->GetBaseBuildingLevel(kResearch), level);
    }
    ResearchPopup* Open() {
        TapBuilding(kResearch);
        Settle();
        return popups->Find<ResearchPopup>("research");
    }
    std::vector<ResearchItem*> Entries(const ResearchPopup& popup) const {
        return popup.tabView->gameObject().GetComponentsInChildren<ResearchItem>(true);
    }

    Managers::ResearchManager* researches = nullptr;
};

// BuildResearch is left out here, so the popup has to show the unavailable panel in place of the
// tabs, together with the building's own unlock button.
TEST_F(ResearchPopupTest, BeforeTheBuildingStandsOnlyItsItemIsOffered) {
    Enter();
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->panelUnavailable.Get()));
    EXPECT_FALSE(Shown(popup->tabView.Get()));
    EXPECT_TRUE(Shown(popup->buildingItem->unlockButton.Get()));
}

TEST_F(ResearchPopupTest, TabsFollowTheCategoriesAndBuyingMarksTheEntryWithoutReopening) {
    // The level is reached before the scene is entered and the popup opened, so the popup finds
    // the building standing.
    BuildResearch(1);
    Enter();
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->tabView.Get()));
    EXPECT_FALSE(Shown(popup->panelUnavailable.Get()));
    ASSERT_EQ(popup->tabView->tabViewItems.size(), 1u);
    EXPECT_EQ(popup->tabView->tabViewItems[0]->tabId, "tab_1");
    ASSERT_NE(popup->tabView->FindTab("tab_1"), nullptr);
    EXPECT_TRUE(popup->tabView->FindTab("tab_1")->gameObject().activeInHierarchy());
    std::vector<std::int32_t> ids;
    for (auto* entry : Entries(*popup)) ids.push_back(entry->researchId);
    // Comparing whole vectors checks the order of the entries as well as their ids.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3}));

    SetBalance(2, 1e6);
    // The same pointers are used before and after the purchase, which shows that the open popup
    // updates its entries in place.
    const auto entries = Entries(*popup);
    // Clover stone needs level 1 (there), heather arch level 2 (not yet): disabled even with the nectar.
    EXPECT_TRUE(Enabled(entries[0]->unlockButton.Get()));
    EXPECT_FALSE(Enabled(entries[1]->unlockButton.Get()));
    EXPECT_EQ(entries[1]->textNote->text, "Needs Research Hall at level 2");
    EXPECT_EQ(entries[0]->unlockButton->amount(), researches->GetResearchUnlockCosts(1).amount);

    // Read right before the tap, so that what the building cost earlier does not enter the
    // difference.
    const double honey = currencies->GetAmount(kHoney);
    Tap(entries[0]->unlockButton.Get());
    EXPECT_TRUE(researches->IsResearchComplete(1));
    EXPECT_DOUBLE_EQ(currencies->GetAmount(kHoney), honey - researches->GetResearchUnlockCosts(1).amount);
    EXPECT_FALSE(Shown(entries[0]->unlockButton.Get()));
    EXPECT_TRUE(Shown(entries[0]->imageUnlocked.Get()));
    EXPECT_FALSE(Shown(entries[0]->textNote.Get()));
    // The second research is still not bought, so its button has to stay visible.
    EXPECT_TRUE(Shown(entries[1]->unlockButton.Get()));
}

}  // namespace
}  // namespace Modules::Game::Research::UI
