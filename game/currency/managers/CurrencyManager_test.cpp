/*
 * Tests the currency manager as a service in a small test world with three authored currencies,
 * one capped and two without a cap. Saved balances have to be put into the game state before Make
 * is called, because defaults and range checks are applied while the service starts. Listen writes
 * the three kinds of event as text into one trace, so a test can compare both their content and
 * their order.
 */
#include "game/currency/managers/CurrencyManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/testing/ServiceWorld.h"

namespace Modules::Game::Currency::Managers {
namespace {

using DataObjects::CurrencyQuantity;

class CurrencyManagerTest : public ::testing::Test {
protected:
    CurrencyManagerTest() {
        DataObjects::CurrencyDefinitions defs;
        // Each row is id, name, icon, default amount and cap. Honey starts at 100 and stops at
        // 1000; the caps -1 and 0 cover both ways of having no cap.
        defs.items = {{1, "Honey", {}, 100, 1000}, {2, "Wax", {}, 0, -1}, {3, "Royal jelly", {}, 5, 0}};
        Engine::Assets::SetDefinition("currencies", defs);
    }

    CurrencyManager& Make() {
        // The definitions reference is set in this callback because InitDefaults needs it: without
        // definitions it returns before adding a single balance.
        return game.AddService<CurrencyManager>("Currencies", [](CurrencyManager& m) {
            m.currencyDefinitions = Engine::AssetRef<DataObjects::CurrencyDefinitions>("currencies");
        });
    }

    // Called after any preparing credits, so that those stay out of the trace. One shared list for
    // all three events is what makes their order testable.
    void Listen(CurrencyManager& m) {
        m.onCredit.Add(
            [this](const auto& e) {
                trace.push_back("credit " + Engine::Format("{0} {1}", e.currencyId, e.amount));
            },
            &listening);
        m.onDebit.Add(
            [this](const auto& e) {
                trace.push_back("debit " + Engine::Format("{0} {1}", e.currencyId, e.amount));
            },
            &listening);
        m.onChange.Add(
            [this](const auto& e) {
                trace.push_back("change " + Engine::Format("{0} {1}", e.currencyId, e.amount));
            },
            &listening);
    }

    Testing::ServiceWorld game;
    std::vector<std::string> trace;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(CurrencyManagerTest, FirstStartAddsDefaultsInDefinitionOrderAndKeepsSavedBalances) {
    game.gameState->currencyQuantityCollection().Add({2, 42});
    game.gameState->currencyQuantityCollection().Add({9, 7});  // no definition: left alone
    auto& m = Make();
    std::vector<CurrencyQuantity> balances(m.currencyQuantityCollection()->begin(),
                                           m.currencyQuantityCollection()->end());
    // The saved records keep their places at the front, and the missing currencies 1 and 3 follow
    // in definition order. Currency 2 stays at 42 instead of its default 0.
    EXPECT_EQ(balances, (std::vector<CurrencyQuantity>{{2, 42}, {9, 7}, {1, 100}, {3, 5}}));
}

// A loaded balance that Credit and Debit could never leave is held in range, with a warning naming it.
TEST_F(CurrencyManagerTest, LoadedBalancesAreHeldBetweenZeroAndTheirCap) {
    // Capturing starts before Make, since the warnings are written while the service starts.
    const Engine::LogCapture log;
    game.gameState->currencyQuantityCollection().Add({1, 5000});    // cap 1000
    game.gameState->currencyQuantityCollection().Add({2, -1e308});  // no cap
    game.gameState->currencyQuantityCollection().Add({3, 1e308});   // no cap: kept
    game.gameState->currencyQuantityCollection().Add({9, -3});      // no definition: still not below 0
    auto& m = Make();
    std::vector<CurrencyQuantity> balances(m.currencyQuantityCollection()->begin(),
                                           m.currencyQuantityCollection()->end());
    // Currencies 1 to 3 already have records, so no defaults are added and the list keeps its four
    // entries in order.
    EXPECT_EQ(balances, (std::vector<CurrencyQuantity>{{1, 1000}, {2, 0}, {3, 1e308}, {9, 0}}));
    // The number in brackets is the position in the list, not the currency id. Position 2 is
    // absent because 1e308 was within range and stayed as it was.
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Warning),
        (std::vector<std::string>{"Saved value held in range: currencies items[0].amount 5000 read as 1000",
                                  "Saved value held in range: currencies items[1].amount -1E+308 read as 0",
                                  "Saved value held in range: currencies items[3].amount -3 read as 0"}));
}

TEST_F(CurrencyManagerTest, CreditClampsToTheCapAndToZeroButAnnouncesTheAskedAmount) {
    auto& m = Make();
    m.Credit(1, 880);  // 980
    Listen(m);
    // 980 + 50 would be 1030, which is cut to 1000. The next credit gives 1000 - 1030 = -30, which
    // is raised to 0.
    m.Credit(1, 50);
    EXPECT_DOUBLE_EQ(m.GetAmount(1), 1000);
    m.Credit(1, -1030);
    EXPECT_DOUBLE_EQ(m.GetAmount(1), 0);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"credit 1 50", "change 1 1000", "credit 1 -1030", "change 1 0"}));

    // No cap where the cap is zero or less.
    m.Credit(2, 1e300);
    // The second credit shows that the balance goes on growing: 2e300 is still well below the
    // largest double, about 1.8e308.
    m.Credit(2, 1e300);
    EXPECT_DOUBLE_EQ(m.GetAmount(2), 2e300);
    m.Credit(3, 1e300);
    EXPECT_DOUBLE_EQ(m.GetAmount(3), 1e300);
}

TEST_F(CurrencyManagerTest, DebitOnlyWhatIsAffordable) {
    auto& m = Make();
    Listen(m);
    // The balance is the default 100, so this asks for slightly too much. The empty trace shows
    // that a refusal raises no event, while exactly 100 is accepted and leaves 0.
    EXPECT_FALSE(m.Debit(1, 100.0001));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(m.Debit(1, 100));
    EXPECT_DOUBLE_EQ(m.GetAmount(1), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"debit 1 100", "change 1 0"}));

    DataObjects::CurrencyQuantityCollection costs;
    EXPECT_TRUE(m.HasAmounts(costs));
    // Royal jelly starts at 5, so a cost equal to the balance is affordable.
    costs.Add({3, 5});
    EXPECT_TRUE(m.HasAmounts(costs));
    // Wax starts at 0, so this one entry makes the whole list unaffordable although the first is
    // still covered.
    costs.Add({2, 1});
    EXPECT_FALSE(m.HasAmounts(costs));
    EXPECT_TRUE(m.HasAmount(DataObjects::CurrencyAmount{7, 0}));  // no balance: only nothing is affordable
    EXPECT_FALSE(m.HasAmount(DataObjects::CurrencyAmount{7, 0.5}));
}

TEST_F(CurrencyManagerTest, BadIdsWarnWithTheirTexts) {
    auto& m = Make();
    Engine::LogCapture log;
    m.Credit(9, 10);
    EXPECT_FALSE(m.Debit(9, 10));
    // Both calls test the definition before the balance, so each writes this same text once.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Invalid currencyId: 9"), 2);

    // A definition without a balance: credit is silent, debit warns.
    game.gameState->currencyQuantityCollection() = {};
    // Defaults are added only when the service starts, so after the collection is emptied currency
    // 1 has a definition but no balance.
    m.Credit(1, 10);
    EXPECT_FALSE(m.Debit(1, 10));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Currency not initialized: 1"), 1);
    // Two warnings for id 9 and one for the debit of currency 1; a fourth would mean that the
    // credit without a balance had warned as well.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 3u);
}

}  // namespace
}  // namespace Modules::Game::Currency::Managers
