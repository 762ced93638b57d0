#include "game/research/managers/ResearchManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/basezone/testing/BaseZoneWorld.h"

namespace Modules::Game::Research::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;

constexpr int kResearchBuilding = 501;  // its level 1 costs 100 honey and takes 900 s, level 2 1800 s

class ResearchManagerTest : public ::testing::Test {
protected:
    ResearchManagerTest() {
        // 11 needs the research building at level 2; 12 has no level-1 row; 13 is gated by the scout tower
        // (502); 11 is listed again in the second category, at another price.
        world.content.Write("definitions/research.json", R"({ "items": [
            { "categoryId": 1, "name": "monuments", "items": [
                { "researchId": 11, "name": "stone", "baseBuildingId": 501, "currencyId": 1,
                  "levels": [ { "level": 1, "costs": 300, "baseBuildingLevel": 2 } ] },
                { "researchId": 12, "name": "arch", "baseBuildingId": 501, "currencyId": 3,
                  "levels": [ { "level": 2, "costs": 1, "baseBuildingLevel": 1 } ] },
                { "researchId": 13, "name": "spire", "baseBuildingId": 502, "currencyId": 1,
                  "levels": [ { "level": 1, "costs": 5000, "baseBuildingLevel": 0 } ] } ] },
            { "categoryId": 2, "name": "colony", "items": [
                { "researchId": 11, "name": "stone again", "baseBuildingId": 501, "currencyId": 1,
                  "levels": [ { "level": 1, "costs": 1, "baseBuildingLevel": 0 } ] },
                { "researchId": 21, "name": "cells", "baseBuildingId": 501, "currencyId": 1,
                  "levels": [ { "level": 1, "costs": 50, "baseBuildingLevel": 1 } ] } ] } ] })");
        world.StartServices();
        research = world.research;
        research->onUnlockResearch.Add(
            [this](const Events::UnlockResearchEvent& e) { unlocked.push_back(e.researchId); }, &listening);
    }

    // Builds the next level of the research building and collects it.
    void RaiseResearchBuilding() {
        world.buildings->StartBuildingUpgrade(kResearchBuilding);
        world.Advance(world.buildings->FindBaseBuildingData(kResearchBuilding)->timeEnd - world.Now());
        world.buildings->CompleteBaseBuildingUpgrade(kResearchBuilding);
    }

    BaseZone::Testing::BaseZoneWorld world;
    ResearchManager* research = nullptr;
    std::vector<int> unlocked;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(ResearchManagerTest, TheGatingBuildingMustReachItsLevelEvenWithEnoughCurrency) {
    const int levelsNeeded[] = {0, 1};  // building levels reached one after the other, both still too low
    for (const int level : levelsNeeded) {
        EXPECT_EQ(research->GetResearchCurrentBaseBuildingLevel(11), level);
        EXPECT_EQ(research->GetResearchRequiredBaseBuildingLevel(11), 2);
        EXPECT_FALSE(research->CheckBaseBuildingLevel(11));
        EXPECT_FALSE(research->CanUnlockResearch(11)) << level;
        research->UnlockResearch(11);
        EXPECT_FALSE(research->IsResearchComplete(11));
        RaiseResearchBuilding();
    }
    // Level 2 now; 1000 - 100 - 400 = 500 honey left, the price is 300.
    ASSERT_EQ(world.Honey(), 500);
    EXPECT_TRUE(research->CanUnlockResearch(11));
    research->UnlockResearch(11);
    EXPECT_TRUE(research->IsResearchComplete(11));
    EXPECT_EQ(world.Honey(), 200);
    EXPECT_EQ(unlocked, (std::vector<int>{11}));
    ASSERT_NE(research->GetResearchDataById(11), nullptr);
    EXPECT_EQ(research->GetResearchDataById(11)->level, 1);

    // Bought once only.
    EXPECT_FALSE(research->CanUnlockResearch(11));
    research->UnlockResearch(11);
    EXPECT_EQ(world.Honey(), 200);
    EXPECT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(world.game.gameState->researchDataCollection().items.size(), 1u);
}

TEST_F(ResearchManagerTest, AResearchThatCannotBePaidIsNotBought) {
    EXPECT_EQ(research->GetResearchUnlockCosts(13), (CurrencyAmount{1, 5000}));
    EXPECT_TRUE(research->CheckBaseBuildingLevel(13));  // needs level 0 of the tower
    EXPECT_FALSE(research->CanUnlockResearch(13));
    research->UnlockResearch(13);
    EXPECT_FALSE(research->IsResearchComplete(13));
    EXPECT_EQ(world.Honey(), 1000);
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(ResearchManagerTest, MissingRowsAndUnknownResearchesCanNeverBeBought) {
    struct Case {
        int researchId;
        CurrencyAmount costs;
        int required;
        int current;
    };
    RaiseResearchBuilding();  // level 1
    const Case cases[] = {
        {12, {3, 2147483647.0}, 1, 1},  // no row for level 1: the price is out of reach
        {99, {0, 0}, 1, 0},             // not defined: price (0, 0), required 1, current 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(research->GetResearchUnlockCosts(c.researchId), c.costs) << c.researchId;
        EXPECT_EQ(research->GetResearchRequiredBaseBuildingLevel(c.researchId), c.required) << c.researchId;
        EXPECT_EQ(research->GetResearchCurrentBaseBuildingLevel(c.researchId), c.current) << c.researchId;
        EXPECT_FALSE(research->CanUnlockResearch(c.researchId)) << c.researchId;
        research->UnlockResearch(c.researchId);
        EXPECT_FALSE(research->IsResearchComplete(c.researchId)) << c.researchId;
    }
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(world.game.gameState->researchDataCollection().items.size(), 0u);
}

TEST_F(ResearchManagerTest, CategoriesAndResearchesAreFoundInAuthoredOrder) {
    ASSERT_NE(research->FindResearchCategory(2), nullptr);
    EXPECT_EQ(research->FindResearchCategory(2)->name, "colony");
    EXPECT_EQ(research->FindResearchCategory(5), nullptr);
    // Listed in two categories: the first one wins, with its price and gate.
    ASSERT_NE(research->FindResearchDefinition(11), nullptr);
    EXPECT_EQ(research->FindResearchDefinition(11)->name, "stone");
    EXPECT_EQ(research->GetResearchUnlockCosts(11), (CurrencyAmount{1, 300}));
    EXPECT_EQ(research->FindResearchDefinition(21)->name, "cells");
    EXPECT_EQ(research->FindResearchDefinition(77), nullptr);
}

// A debit the currency manager refuses (no currency has a definition, the balances are still there) buys
// no research.
TEST_F(ResearchManagerTest, ARefusedDebitBuysNothing) {
    RaiseResearchBuilding();
    world.SetCurrenciesUndefined(true);
    ASSERT_TRUE(research->CanUnlockResearch(21));
    const double honey = world.Honey();
    research->UnlockResearch(21);
    EXPECT_FALSE(research->IsResearchComplete(21));
    EXPECT_EQ(world.Honey(), honey);
    EXPECT_TRUE(unlocked.empty());
}

}  // namespace
}  // namespace Modules::Game::Research::Managers
