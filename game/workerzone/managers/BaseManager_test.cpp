/*
 * Checks base records, prices and upgrades against a BaseWorld whose zones, level tables and
 * currencies are ready-made. A purchase test starts the services, sets a balance and then calls
 * Listen, so the journal holds what the purchase itself causes. Comparing the whole journal proves
 * the order of debit, level, event and queen payment, and an empty one proves that none of them
 * happened. Saved data has to be added before StartServices, since that is when missing records
 * are created. In that world type 231 has prices up to level 4, and type 299 has no definition.
 */
#include "game/workerzone/managers/BaseManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/workerzone/testing/BaseWorld.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::BaseData;

std::vector<BaseData> Bases(const DataObjects::WorkerZoneData& zone) {
    return {zone.bases.items.begin(), zone.bases.items.end()};
}

class BaseManagerTest : public ::testing::Test {
protected:
    // Writes down, in order, every event a purchase can cause.
    void Listen() {
        world.currencies->onDebit.Add(
            [this](const auto& e) {
                journal.push_back("debit " + std::to_string(e.currencyId) + " " +
                                  std::to_string(int(e.amount)));
            },
            &listening);
        world.currencies->onChange.Add(
            [this](const auto& e) {
                journal.push_back("balance " + std::to_string(e.currencyId) + " " +
                                  std::to_string(int(e.amount)));
            },
            &listening);
        world.bases->onUpgradeBase.Add(
            [this](const Events::UpgradeBaseEvent& e) {
                // The level has changed when the event is raised; the queen has not been paid yet.
                journal.push_back("upgrade " + std::to_string(e.baseId) + " level " +
                                  std::to_string(world.Base(e.baseId).level) + " queen " +
                                  std::to_string(int(world.Queen(2).experience)));
            },
            &listening);
        world.queens->onQueenChange.Add(
            [this](const Events::QueenChangeEvent& e) {
                journal.push_back("queen " + std::to_string(e.queenId) + " " +
                                  std::to_string(int(world.Queen(e.queenId).experience)));
            },
            &listening);
    }

    Testing::BaseWorld world;
    std::vector<std::string> journal;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(BaseManagerTest, StartUpGivesEveryBaseOfTheTemplatesARecordAndLeavesSavedOnesAlone) {
    // Zone 3 was played before; its hive reached level 2.
    DataObjects::WorkerZoneData saved;
    // Added before the start, with level 2 where the template would give 1, so an overwritten
    // record would show.
    saved.zoneId = 3;
    saved.bases.Add({3001, 232, 2});
    world.game.gameState->workerZoneDataCollection().Add(saved);
    world.StartServices();

    EXPECT_EQ(Bases(world.Zone(2)),
              (std::vector<BaseData>{{2001, 231, 1}, {2002, 231, 3}, {2003, 299, 1}}));  // template order
    EXPECT_EQ(Bases(world.Zone(3)), (std::vector<BaseData>{{3001, 232, 2}}));
    EXPECT_EQ(world.Zone(4).bases.Count(), 0);
    // Compares addresses: GetBaseData hands out the stored record itself, not a copy.
    EXPECT_EQ(world.bases->GetBaseData(2002), world.Zone(2).bases.FindById(2002));
    EXPECT_EQ(world.bases->GetBaseData(9999), nullptr);
    EXPECT_NE(world.bases->FindBaseDefinition(231), nullptr);
    // Base 2003 got its record above all the same: records come from the templates and need no
    // definition.
    EXPECT_EQ(world.bases->FindBaseDefinition(299), nullptr);

    // The workers' level: the highest base of the zone.
    EXPECT_EQ(world.bases->GetMaxBaseLevel(2), 3);
    // Lifts 2001 from 1 past 2002 at 3, so the maximum must move to another base.
    world.Base(2001).level = 5;
    EXPECT_EQ(world.bases->GetMaxBaseLevel(2), 5);
    EXPECT_EQ(world.bases->GetMaxBaseLevel(3), 2);
    EXPECT_EQ(world.bases->GetMaxBaseLevel(4), 0);  // a zone without bases
    EXPECT_EQ(world.bases->GetMaxBaseLevel(1), 0);  // the base zone has no record
    EXPECT_EQ(world.bases->GetMaxBaseLevel(-1), 0);
}

TEST_F(BaseManagerTest, TheNextLevelsPriceAndExperienceComeFromTheTableUntilItsLastLevel) {
    world.StartServices();
    // Enough for any price in the table, so the level alone decides whether an upgrade is
    // possible.
    world.SetBalance(1, 1e9);
    struct Case {
        int level;
        CurrencyAmount costs;
        double experience;
        bool canUpgrade;
    };
    // Rows give the base's current level and what the next one costs and brings: level 1 pays 250
    // for level 2 and earns 40. Level 7 lies beyond the table and behaves like its last level, 4.
    for (const Case& c :
         {Case{1, {1, 250}, 40, true}, Case{2, {1, 700}, 80, true}, Case{3, {1, 1800}, 140, true},
          // The top of the table: nothing left to buy at any balance.
          Case{4, {1, 0}, 0, false}, Case{7, {1, 0}, 0, false}}) {
        SCOPED_TRACE(c.level);
        world.Base(2001).level = c.level;
        EXPECT_EQ(world.bases->GetBaseUpgradeCosts(2001), c.costs);
        EXPECT_EQ(world.bases->GetBaseExperience(2001), c.experience);
        EXPECT_EQ(world.bases->CanUpgradeBase(2001), c.canUpgrade);
    }

    Listen();
    // The price here is 0, so the level limit alone stops this purchase.
    world.bases->UpgradeBase(2001);  // at level 7
    EXPECT_EQ(world.Base(2001).level, 7);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BaseManagerTest, BasesWithoutARecordOrADefinitionCostNothingAndCannotBeUpgraded) {
    world.StartServices();
    world.SetBalance(1, 1e9);
    Engine::LogCapture log;
    Listen();
    for (int baseId : {2003, 9999, -1}) {  // a type without a definition, ids no template holds
        SCOPED_TRACE(baseId);
        EXPECT_EQ(world.bases->GetBaseUpgradeCosts(baseId), (CurrencyAmount{0, 0}));
        EXPECT_EQ(world.bases->GetBaseExperience(baseId), 0);
        EXPECT_FALSE(world.bases->CanUpgradeBase(baseId));
        world.bases->UpgradeBase(baseId);
    }
    // 2003 is the one of the three with a record, so its level can show an unwanted purchase.
    EXPECT_EQ(world.Base(2003).level, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

TEST_F(BaseManagerTest, APurchaseThatIsNotAffordableChangesNothing) {
    world.StartServices();
    world.SetBalance(1, 249);
    Listen();
    EXPECT_FALSE(world.bases->CanUpgradeBase(2001));
    world.bases->UpgradeBase(2001);
    EXPECT_EQ(world.Base(2001).level, 1);
    EXPECT_EQ(world.currencies->GetAmount(1), 249);
    EXPECT_EQ(world.Queen(2).experience, 0);
    EXPECT_TRUE(journal.empty());

    // Exactly the price is enough.
    world.SetBalance(1, 250);
    EXPECT_TRUE(world.bases->CanUpgradeBase(2001));
}

TEST_F(BaseManagerTest, AnUpgradeDebitsRaisesItsEventAndThenPaysTheQueen) {
    world.StartServices();
    world.SetBalance(1, 1000);
    Listen();
    world.bases->UpgradeBase(2001);

    // 1000 - 250 leaves 750. The upgrade entry already shows level 2 while the queen still has 0;
    // her 40 follow in the last entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"debit 1 250", "balance 1 750",
                                                 "upgrade 2001 level 2 queen 0", "queen 2 40"}));
    EXPECT_EQ(world.Base(2001).level, 2);
    EXPECT_EQ(world.currencies->GetAmount(1), 750);
    EXPECT_EQ(world.Queen(2).experience, 40);
    EXPECT_EQ(world.Queen(3).experience, 0);

    // The next level is priced from the new one; then the balance runs out.
    journal.clear();
    world.bases->UpgradeBase(2001);
    // 750 - 700 leaves 50, and the queen goes from 40 to 40 + 80 = 120.
    EXPECT_EQ(journal, (std::vector<std::string>{"debit 1 700", "balance 1 50",
                                                 "upgrade 2001 level 3 queen 40", "queen 2 120"}));
    // Level 4 costs 1800 against a balance of 50, so nothing is added to the four entries.
    world.bases->UpgradeBase(2001);
    EXPECT_EQ(world.Base(2001).level, 3);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(BaseManagerTest, ABalanceThatCannotBeDebitedBuysNoLevel) {
    world.StartServices();
    // Currency 7 has a balance but no definition: the test passes, the debit is refused.
    world.currencies->currencyQuantityCollection()->Add({7, 100});
    Listen();
    Engine::LogCapture log;
    // CanUpgradeBase compares the balance with the price and does not look for a currency
    // definition, so it says yes here.
    EXPECT_TRUE(world.bases->CanUpgradeBase(3001));
    world.bases->UpgradeBase(3001);
    // The level step depends on the debit succeeding: without that, the player would gain a level
    // for free.
    EXPECT_EQ(world.Base(3001).level, 1);
    EXPECT_EQ(world.currencies->GetAmount(7), 100);
    EXPECT_EQ(world.Queen(3).experience, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Invalid currencyId: 7"), 1);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
