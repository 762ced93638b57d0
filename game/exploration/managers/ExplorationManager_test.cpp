/*
 * Exercises ExplorationManager inside a BaseZoneWorld, with two bee kinds written to the world's
 * content before its services start. The fixture subscribes to the manager's three events and
 * keeps them as strings, so a test can check both the stored record and the exact order of
 * notifications. A typical test sends a bee, moves the clock with Advance, calls an action, then
 * compares the record, the balances and the events. Rewards are random, so tests that check them
 * seed the shared random source just before sending and replay the same draws with a generator of
 * their own.
 */
#include "game/exploration/managers/ExplorationManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/basezone/testing/BaseZoneWorld.h"

namespace Modules::Game::Exploration::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::ExplorationBeeResourceData;

constexpr int kBee = 5;  // the first kind: level 1 costs 40 honey, 3600 s, 3 jelly a minute

// Has to run before StartServices, as both callers do, so that the services find the file. Level 2
// of kind 5 costs 2000 against the 1000 honey a player starts with, and kind 6 has an empty level
// list: a known kind without a single row.
void WriteBees(const BaseZone::Testing::BaseZoneWorld& world) {
    world.content.Write("definitions/explorationbees.json", R"({ "items": [
        { "explorationBeeType": 5, "currencyId": 1, "currencyIdFinish": 3, "levels": [
            { "level": 1, "costs": 40, "duration": 3600, "finishCosts": 3 },
            { "level": 2, "costs": 2000, "duration": 7200, "finishCosts": 6 } ] },
        { "explorationBeeType": 6, "currencyId": 1, "currencyIdFinish": 3, "levels": [] } ] })");
}

// The rewards a trip draws from a source seeded with `seed`, over `resourceIds` in definition order.
std::vector<ExplorationBeeResourceData> ExpectedDraws(std::uint32_t seed,
                                                      const std::vector<int>& resourceIds) {
    // A separate generator gives the manager's numbers only while the manager calls Range equally
    // often, with the same bounds and in the same order. A change in how it draws must be mirrored
    // here.
    Engine::Random random(seed);
    std::vector<ExplorationBeeResourceData> out;
    const int n = static_cast<int>(resourceIds.size());
    // The index is drawn afresh from the whole list, so one resource can come up more than once.
    // With 3 resources there are 3 draws from indexes 0 to 2, with 6 there are 4 draws from 0 to
    // 5, and with none the loop does not run.
    for (int i = 0; i < std::min(n, 4); ++i)
        out.push_back({resourceIds[static_cast<std::size_t>(random.Range(0, n))], 2});
    return out;
}

// googletest builds a new fixture for each test, so balances, bee and recorded events start fresh.
// The handlers capture this and write into the fields below, hence the care with the order of the
// members.
class ExplorationManagerTest : public ::testing::Test {
protected:
    ExplorationManagerTest() {
        // The order matters: definitions first, then the services that read them, then the pointer
        // to the manager, and only then the subscriptions.
        WriteBees(world);
        world.StartServices();
        exploration = world.exploration;
        exploration->onExplorationBeeSend.Add(
            [this](const Events::ExplorationBeeSendEvent& e) {
                events.push_back("send " + std::to_string(e.explorationBeeId));
            },
            &listening);
        exploration->onExplorationBeeChange.Add(
            [this](const Events::ExplorationBeeChangeEvent& e) {
                events.push_back("change " + std::to_string(e.explorationBeeId));
            },
            &listening);
        exploration->onExplorationBeeCollect.Add(
            [this](const Events::ExplorationBeeCollectEvent& e) {
                events.push_back("collect " + std::to_string(e.explorationBeeId));
                // Kept beyond the event, because the bee's record is gone after collecting and
                // could not be compared any more.
                collected = e.resources;
            },
            &listening);
    }

    // Dereferences without a test for null, so it may be used only while a bee is out or waiting
    // to be collected.
    DataObjects::ExplorationBeeData& Bee() { return *exploration->GetCurrentExplorationBee(); }
    // Empties the list while returning it, so the next check sees only what happened since.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    BaseZone::Testing::BaseZoneWorld world;
    ExplorationManager* exploration = nullptr;
    std::vector<std::string> events;
    std::vector<ExplorationBeeResourceData> collected;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(ExplorationManagerTest, ABeeIsPaidForGoesOutComesBackOnTheClockAndIsCollectedWithItsRewards) {
    // Seeded right before the send: another draw from the shared source in between would shift the
    // sequence away from ExpectedDraws.
    Engine::Random::Shared().Seed(20240611);
    const std::int32_t start = world.Now();
    ASSERT_TRUE(exploration->CanSendExplorationBee(kBee, 1));
    Engine::LogCapture log;
    exploration->SendExplorationBee(kBee, 1);

    EXPECT_EQ(world.Honey(), 960);
    ASSERT_TRUE(exploration->IsExplorationRunning());
    EXPECT_EQ(exploration->GetCurrentExplorationBeeId(), 1);
    // The whole record is compared, rewards included: they are fixed at departure and not when the
    // bee comes back.
    const DataObjects::ExplorationBeeData expected{
        1, kBee, 1, 0, start, start + 3600, ExpectedDraws(20240611, {1, 2, 3})};
    EXPECT_EQ(Bee(), expected);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"send 1"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, Engine::ToJsonText(expected)), 1);

    EXPECT_FALSE(exploration->HasExplorationBeeReturned(1));
    exploration->CollectExplorationBee(1);  // still out
    EXPECT_TRUE(exploration->IsExplorationRunning());
    // The two steps test the boundary: at 3599 s the bee is still out, at 3600 s the clock equals
    // timeEnd and that already counts as back.
    world.Advance(3599);
    EXPECT_FALSE(exploration->CanCollectExplorationBee(1));
    world.Advance(1);
    EXPECT_TRUE(exploration->CanCollectExplorationBee(1));
    world.Advance(7 * 86400);  // back long ago: still waiting, nothing paid out
    EXPECT_TRUE(exploration->IsExplorationRunning());

    exploration->CollectExplorationBee(1);
    EXPECT_FALSE(exploration->IsExplorationRunning());
    EXPECT_EQ(exploration->GetCurrentExplorationBee(), nullptr);
    EXPECT_EQ(exploration->GetCurrentExplorationBeeId(), -1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"collect 1"}));
    EXPECT_EQ(collected, expected.resources);
    // The manager does not credit the rewards: whoever shows them does.
    for (const int resource : {1, 2, 3}) EXPECT_EQ(world.resources->GetAmount(resource), 0);

    // The slot is free again, and the next bee is number 1 again.
    exploration->SendExplorationBee(kBee, 1);
    EXPECT_EQ(exploration->GetCurrentExplorationBeeId(), 1);
}

// Needs a world of its own per case, since the resource definitions are chosen when the services
// start; that is why it does not use the fixture. Two seeds for each list make an accidental match
// unlikely.
TEST(ExplorationRewards, EachTripDrawsOneEntryOfTwoPerResourceUpToFour) {
    struct Case {
        const char* resources;
        std::vector<int> ids;
        std::uint32_t seed;
    };
    const Case cases[] = {{"resources", {1, 2, 3}, 7},
                          {"resources", {1, 2, 3}, 99},
                          {"resources6", {1, 2, 3, 4, 5, 6}, 7},
                          {"resources6", {1, 2, 3, 4, 5, 6}, 123456}};
    for (const Case& c : cases) {
        BaseZone::Testing::BaseZoneWorld world;
        WriteBees(world);
        world.StartServices(c.resources);
        // Seeded after the services have started, so nothing they might draw while starting can
        // shift the sequence.
        Engine::Random::Shared().Seed(c.seed);
        world.exploration->SendExplorationBee(kBee, 1);
        const auto& drawn = world.exploration->GetCurrentExplorationBee()->resources;
        EXPECT_EQ(drawn.size(), std::min<std::size_t>(c.ids.size(), 4)) << c.resources << " " << c.seed;
        EXPECT_EQ(drawn, ExpectedDraws(c.seed, c.ids)) << c.resources << " " << c.seed;
    }
}

TEST_F(ExplorationManagerTest, OnlyOneBeeAtATimeAndNeverFromAnUnbuiltTower) {
    EXPECT_FALSE(exploration->CanSendExplorationBee(kBee, 0));  // the tower is not built
    exploration->SendExplorationBee(kBee, 0);
    EXPECT_FALSE(exploration->IsExplorationRunning());
    EXPECT_FALSE(exploration->CanSendExplorationBee(kBee, 2));  // 2000 honey: too dear
    exploration->SendExplorationBee(kBee, 2);
    EXPECT_FALSE(exploration->IsExplorationRunning());

    exploration->SendExplorationBee(kBee, 1);
    // The same level again, another level, a kind without levels and an unknown kind: the taken
    // slot must refuse them whatever their price or definition.
    const std::pair<int, int> attempts[] = {{kBee, 1}, {kBee, 2}, {6, 1}, {42, 3}};
    for (const auto& [type, level] : attempts) EXPECT_FALSE(exploration->CanSendExplorationBee(type, level));
    world.Advance(3600);  // back, waiting to be collected: still taken
    for (const auto& [type, level] : attempts) EXPECT_FALSE(exploration->CanSendExplorationBee(type, level));
    exploration->SendExplorationBee(kBee, 1);
    // One record and 1000 - 40 = 960 honey show that the repeated send neither replaced the bee
    // nor charged for a second one.
    EXPECT_EQ(world.game.gameState->explorationBeeDataCollection().Count(), 1);
    EXPECT_EQ(world.Honey(), 960);
}

TEST_F(ExplorationManagerTest, AcceleratorsComeFromVideosAndTakeTenMinutesOffBothEnds) {
    exploration->SendExplorationBee(kBee, 1);
    TakeEvents();
    EXPECT_FALSE(exploration->CanAccelerateExplorationBee(1));  // none yet
    exploration->AddAccelerator(1);
    exploration->AddAccelerator(1, 6);
    exploration->AddAccelerator(7, 1);  // no such bee
    // 1 + 6 = 7. The call for bee 7 adds nothing and raises no event, which is why only two
    // changes are recorded.
    EXPECT_EQ(Bee().accelerators, 7);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"change 1", "change 1"}));

    const std::int32_t start = Bee().timeStart;
    exploration->AccelerateExplorationBee(1);
    EXPECT_EQ(Bee().accelerators, 6);
    // Both ends move by 600 s: the end goes from start + 3600 to start + 3000. The length stays
    // 3600, so progress, worked out from the two times, jumps forward instead of being rescaled.
    EXPECT_EQ(Bee().timeStart, start - 600);
    EXPECT_EQ(Bee().timeEnd, start + 3000);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"change 1"}));

    // 3000 s left: five more take it to 0 (back this second); nothing can be spent after that.
    for (int i = 0; i < 5; ++i) exploration->AccelerateExplorationBee(1);
    EXPECT_EQ(Bee().timeEnd, world.Now());
    EXPECT_TRUE(exploration->HasExplorationBeeReturned(1));
    EXPECT_FALSE(exploration->CanAccelerateExplorationBee(1));
    exploration->AccelerateExplorationBee(1);
    // 7 accelerators less the first and the five from the loop leave 1. The last call is refused
    // because the bee is back, so it must not use that one up.
    EXPECT_EQ(Bee().accelerators, 1);
}

TEST_F(ExplorationManagerTest, WithLessThanTenMinutesLeftAnAcceleratorBringsTheBeeBackAtOnce) {
    exploration->SendExplorationBee(kBee, 1);
    exploration->AddAccelerator(1);
    world.Advance(3600 - 300);
    exploration->AccelerateExplorationBee(1);
    EXPECT_TRUE(exploration->HasExplorationBeeReturned(1));
    // The end is not held at the present: 300 s ahead less 600 s puts it 300 s in the past. Code
    // that shows the time left has to expect a negative difference.
    EXPECT_EQ(Bee().timeEnd, world.Now() - 300);
}

TEST_F(ExplorationManagerTest, TheFinishPriceFallsEverySecondAndIsZeroAtTheLastSecond) {
    exploration->SendExplorationBee(kBee, 1);  // 3600 s at 3 jelly a minute; the player has 20
    struct Case {
        int elapsed;
        double price;
    };
    // The price is 3 × seconds left / 60: at 3200 s there are 400 s left, giving 20, just what the
    // player owns. One second later it is 399 × 3 / 60 = 19.95, which shows that nothing is
    // rounded.
    const Case cases[] = {{0, 180.0}, {3200, 20.0}, {3201, 19.95}, {3590, 0.5}, {3599, 0.05}, {3600, 0.0}};
    for (const Case& c : cases) {
        // Advance takes a step and not a point in time, so the seconds already passed are taken
        // off: from 3200 to 3201 it moves by 1. This holds because no accelerator shifts timeStart
        // in this test.
        world.Advance(c.elapsed - (world.Now() - Bee().timeStart));
        EXPECT_EQ(exploration->GetExplorationBeeFinishCosts(1),
                  (CurrencyAmount{3, 3.0 * (3600 - c.elapsed) / 60.0}))
            << c.elapsed;
        EXPECT_DOUBLE_EQ(exploration->GetExplorationBeeFinishCosts(1).amount, c.price) << c.elapsed;
        // Back at the last second: nothing left to finish.
        EXPECT_EQ(exploration->CanFinishExplorationBee(1), c.elapsed < 3600 && c.price <= world.Jelly())
            << c.elapsed;
    }
}

TEST_F(ExplorationManagerTest, FinishingPaysForTheRestAndBringsTheBeeBackToBeCollected) {
    exploration->SendExplorationBee(kBee, 1);
    exploration->AddAccelerator(1, 2);
    const std::int32_t start = Bee().timeStart;
    world.Advance(3300);  // 300 s left: 15 jelly
    TakeEvents();
    exploration->FinishExplorationBee(1);
    // 300 s left × 3 / 60 = 15, and 20 - 15 = 5.
    EXPECT_EQ(world.Jelly(), 5);
    // The two accelerators that were never spent go with the finish; they are not kept for the
    // next bee.
    EXPECT_EQ(Bee().accelerators, 0);
    EXPECT_EQ(Bee().timeEnd, world.Now());
    EXPECT_EQ(Bee().timeStart, start - 300);  // the trip keeps its length
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"change 1"}));
    EXPECT_TRUE(exploration->IsExplorationRunning());  // finishing does not collect
    EXPECT_TRUE(exploration->CanCollectExplorationBee(1));
    // The bee is back by now, so a second finish is refused and the balance stays at 5.
    exploration->FinishExplorationBee(1);
    EXPECT_EQ(world.Jelly(), 5);
}

TEST_F(ExplorationManagerTest, NotEnoughForTheFinishPriceChangesNothing) {
    exploration->SendExplorationBee(kBee, 1);
    // A copy, not a reference: Bee() gives the live record, which would otherwise be compared with
    // itself.
    const DataObjects::ExplorationBeeData before = Bee();
    TakeEvents();
    exploration->FinishExplorationBee(1);  // 180 jelly wanted, 20 owned
    EXPECT_EQ(Bee(), before);
    EXPECT_EQ(world.Jelly(), 20);
    EXPECT_TRUE(events.empty());
}

// A level without a row is priced (0, 0): a price in no currency at all. The debit refuses it, so no bee
// leaves for nothing.
TEST_F(ExplorationManagerTest, LevelsAndKindsWithoutARowSendNobody) {
    EXPECT_EQ(exploration->GetExplorationBeeCosts(kBee, 9), CurrencyAmount{});
    EXPECT_EQ(exploration->GetExplorationBeeDuration(kBee, 9), 0);
    EXPECT_EQ(exploration->GetExplorationBeeCosts(42, 1), CurrencyAmount{});
    // Kind 6 is found although it has no levels, and its highest level is 0; an unknown kind such
    // as 42 has no definition at all.
    ASSERT_NE(exploration->FindExplorationDefinition(6), nullptr);
    EXPECT_EQ(exploration->FindExplorationDefinition(6)->GetMaxLevel(), 0);
    EXPECT_EQ(exploration->FindExplorationDefinition(kBee)->GetMaxLevel(), 2);
    Engine::LogCapture log;
    exploration->SendExplorationBee(kBee, 9);
    EXPECT_EQ(world.Honey(), 1000);
    EXPECT_FALSE(exploration->IsExplorationRunning());
    EXPECT_TRUE(events.empty());
    // The warning proves that the send got as far as the debit and was stopped there, not by an
    // earlier test.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Invalid currencyId: 0"));
}

TEST_F(ExplorationManagerTest, UnknownBeesAnswerNothingAndActionsDoNothing) {
    EXPECT_EQ(exploration->FindExplorationBeeData(3), nullptr);
    EXPECT_EQ(exploration->FindExplorationDefinitionById(3), nullptr);
    EXPECT_FALSE(exploration->HasExplorationBeeReturned(3));
    EXPECT_FALSE(exploration->CanCollectExplorationBee(3));
    EXPECT_FALSE(exploration->CanAccelerateExplorationBee(3));
    EXPECT_FALSE(exploration->CanFinishExplorationBee(3));
    EXPECT_EQ(exploration->GetExplorationBeeFinishCosts(3), CurrencyAmount{});
    exploration->AddAccelerator(3);
    exploration->AccelerateExplorationBee(3);
    exploration->FinishExplorationBee(3);
    exploration->CollectExplorationBee(3);
    EXPECT_TRUE(events.empty());
}

// A debit the currency manager refuses (no currency has a definition, the balances are still there) sends
// no bee and ends no trip early.
TEST_F(ExplorationManagerTest, ARefusedDebitSendsAndFinishesNothing) {
    world.SetCurrenciesUndefined(true);
    // The test before sending still says yes, since the balance is enough. Only the result of the
    // debit can stop the bee here, so the manager has to look at it before it creates the record.
    ASSERT_TRUE(exploration->CanSendExplorationBee(kBee, 1));
    exploration->SendExplorationBee(kBee, 1);
    EXPECT_FALSE(exploration->IsExplorationRunning());
    EXPECT_EQ(world.Honey(), 1000);

    world.SetCurrenciesUndefined(false);
    exploration->SendExplorationBee(kBee, 1);
    ASSERT_TRUE(exploration->IsExplorationRunning());
    const DataObjects::ExplorationBeeData out = Bee();
    TakeEvents();
    world.Advance(3300);  // 5 minutes left: 15 jelly to finish
    world.SetCurrenciesUndefined(true);
    // The same for finishing: 20 jelly cover the price of 15, so the guard passes and the times
    // may change only after the debit has succeeded.
    ASSERT_TRUE(exploration->CanFinishExplorationBee(out.explorationBeeId));
    exploration->FinishExplorationBee(out.explorationBeeId);
    EXPECT_EQ(Bee(), out);  // still out, its trip as long as before
    EXPECT_FALSE(exploration->HasExplorationBeeReturned(out.explorationBeeId));
    EXPECT_EQ(world.Jelly(), 20);
    EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace
}  // namespace Modules::Game::Exploration::Managers
