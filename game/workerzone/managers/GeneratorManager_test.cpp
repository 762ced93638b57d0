/*
 * Runs the generator rules inside a small world of zones and compares records, prices, balances
 * and events with figures worked out by hand. Most tests start the world, write levels straight
 * into the live records to reach a state without paying for it, and then ask the manager. A saved
 * zone has to be in the game state before the start, because records are created while the manager
 * wakes. Tests about purchases also collect events in one shared trace, so that their order can be
 * checked as well as their content.
 */
#include "game/workerzone/managers/GeneratorManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "game/workerzone/testing/BuildingsWorld.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::GeneratorData;

// Copies the records, so the result stays as a snapshot when the live records change later.
std::vector<GeneratorData> Records(const DataObjects::WorkerZoneData& zone) {
    return {zone.generators.begin(), zone.generators.end()};
}

// Each test gets its own world and an empty trace. Listening is opt-in, and is done after the
// start, once the managers exist.
class GeneratorManagerTest : public ::testing::Test {
protected:
    // Currency balances, currency events and generator events in the order they happen.
    void Listen() {
        // All four handlers append to the same list, which makes the order across two managers
        // visible: debit, balance change, then the generator event.
        world.currencies->onDebit.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("debit {0} {1}", e.currencyId, e.amount));
            },
            &listening);
        world.currencies->onChange.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("change {0} {1}", e.currencyId, e.amount));
            },
            &listening);
        world.generators->onUnlockGenerator.Add(
            [this](const Events::UnlockGeneratorEvent& e) {
                // The level is read while the event is being raised, so the text proves that the
                // record had already changed by then.
                trace.push_back(Engine::Format("unlock {0} at level {1}", e.generatorId,
                                               generators().GetGeneratorDataById(e.generatorId)->level));
            },
            &listening);
        world.generators->onUpgradeGenerator.Add(
            [this](const Events::UpgradeGeneratorEvent& e) {
                trace.push_back(Engine::Format("upgrade {0} at level {1}", e.generatorId,
                                               generators().GetGeneratorDataById(e.generatorId)->level));
            },
            &listening);
    }
    GeneratorManager& generators() const { return *world.generators; }
    // Gives the live record, so an assignment through it changes the game state. The pointer is
    // not tested: use it only for ids that have a record.
    GeneratorData& record(std::int32_t generatorId) const {
        return *generators().GetGeneratorDataById(generatorId);
    }

    Testing::BuildingsWorld world;
    std::vector<std::string> trace;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

// The saved record keeps its place at the front and the missing ones are appended behind it, which
// is why 2102 is expected before 2101.
TEST_F(GeneratorManagerTest, EveryTemplateGeneratorGetsARecordOnceAndSavedOnesAreNeverOverwritten) {
    // Zone 2 was played before with generator 2102 only.
    DataObjects::WorkerZoneData saved;
    saved.zoneId = 2;
    saved.generators.Add({2102, 211, 3, 7.5});
    // Has to come before the start: added later, the zone would already have been filled from its
    // template.
    world.game.gameState->workerZoneDataCollection().Add(saved);
    world.Start();

    EXPECT_EQ(
        Records(world.zone(2)),
        (std::vector<GeneratorData>{{2102, 211, 3, 7.5},  // as saved
                                    {2101, 211, 1, 100},  // new ones at their initial level, holding 100
                                    {2103, 212, 2, 100}}));
    EXPECT_EQ(Records(world.zone(3)), (std::vector<GeneratorData>{{3101, 211, 0, 100}, {3102, 299, 0, 100}}));

    // A second start over the same save (the records as played since) adds and changes nothing.
    record(2101) = {2101, 211, 2, 3.25};
    // Taken after 2101 was changed to level 2 holding 3.25, so a reset to the initial level 1 and
    // 100 would show up as a difference.
    const std::vector<GeneratorData> played = Records(world.zone(2));
    // Adding another manager wakes it over records that already exist, which stands for loading
    // the same save again.
    world.game.AddService<GeneratorManager>("GeneratorsAgain");
    EXPECT_EQ(Records(world.zone(2)), played);
    EXPECT_EQ(world.zone(3).generators.Count(), 2);
}

// Production, idle income and capacity read the row of the level itself, experience the row after
// it. At level 1 that gives capacity 20 from row 1 but experience 15 from row 2.
TEST_F(GeneratorManagerTest, LevelValuesComeFromTheRowOfTheCurrentLevelAndExperienceFromTheNext) {
    world.Start();
    struct Case {
        std::int32_t level;
        double production, idleIncome, capacity, experience, previewProduction, previewIdleIncome;
    };
    for (const Case& c : {
             Case{0, 0, 0, 0, 10, 1, 0.5},  // locked: no row for level 0
             Case{1, 1, 0.5, 20, 15, 5, 0.8}, Case{2, 5, 0.8, 12, 25, 2.2, 1.2},
             Case{3, 2.2, 1.2, 45, 0, 0, 0},  // the last level: nothing beyond it
         }) {
        SCOPED_TRACE(c.level);
        // Written directly, so no price or balance plays a part in these cases.
        record(2101).level = c.level;
        EXPECT_EQ(generators().GetGeneratorProduction(2101), c.production);
        // A level of 0 falls back to the current one, so it has to agree with the call that leaves
        // the level out.
        EXPECT_EQ(generators().GetGeneratorProduction(2101, 0), c.production);
        EXPECT_EQ(generators().GetIdleIncome(2101), c.idleIncome);
        EXPECT_EQ(generators().GetGeneratorCapacity(2101), c.capacity);
        EXPECT_EQ(generators().GetGeneratorExperience(2101), c.experience);
        // The preview must equal the next case's current value: level 1 previews 5, which level 2
        // then produces. From level 3 it asks for a missing row 4 and gets 0.
        EXPECT_EQ(generators().GetGeneratorProduction(2101, c.level + 1), c.previewProduction);
        EXPECT_EQ(generators().GetIdleIncome(2101, c.level + 1), c.previewIdleIncome);
        EXPECT_EQ(generators().IsGeneratorUnlocked(2101), c.level > 0);
    }
    EXPECT_EQ(generators().FindGeneratorDefinition(212)->buildingType, 212);
    EXPECT_EQ(generators().FindGeneratorDefinition(221), nullptr);  // a storage's type
}

TEST_F(GeneratorManagerTest, IdsWithoutARecordOrDefinitionGiveNothingAndCannotBeBought) {
    world.Start();
    // Both balances are far above any price here, so a refusal can't be due to a lack of money.
    world.SetBalance(1, 1e12);
    world.SetBalance(2, 1e12);
    // 9999 is in no template; 3102 has a record but its type has no definition.
    for (std::int32_t id : {9999, 3102}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(generators().GetGeneratorCosts(id), (CurrencyAmount{0, 0}));
        EXPECT_FALSE(generators().CanUnlockGenerator(id));
        EXPECT_FALSE(generators().CanUpgradeGenerator(id));
        EXPECT_EQ(generators().GetGeneratorExperience(id), 0);
        // Level 1 is passed outright because 3102 stands at level 0, where even a defined
        // generator would give 0.
        EXPECT_EQ(generators().GetGeneratorProduction(id, 1), 0);
        EXPECT_EQ(generators().GetIdleIncome(id, 1), 0);
        EXPECT_EQ(generators().GetGeneratorCapacity(id), 0);
        generators().UnlockGenerator(id);
    }
    EXPECT_EQ(generators().GetGeneratorDataById(9999), nullptr);
    EXPECT_EQ(record(3102).level, 0);
    EXPECT_EQ(world.Balance(1), 1e12);
    EXPECT_EQ(world.Balance(2), 1e12);
}

TEST_F(GeneratorManagerTest, UnlockingCostsMoreWithEveryGeneratorAlreadyUnlockedInTheZone) {
    world.Start();
    // The template starts 2101 at level 1 and 2103 at level 2. Locking both makes the zone begin
    // with no unlocked generator, so n starts at 0.
    record(2101).level = 0;
    record(2103).level = 0;
    world.SetBalance(1, 1000);
    world.SetBalance(2, 1000);
    // Only the count matters, not which generators or their types: 40 x 1.8^(n + 1) in each one's currency.
    struct Step {
        std::int32_t generatorId;
        CurrencyAmount price;
    };
    // Each unlock raises n for the next step: 40 x 1.8 = 72, then 40 x 1.8^2 = 129.6, then 40 x
    // 1.8^3 = 233.28. The steps build on each other and can't be reordered freely, since 2103 pays
    // in currency 2.
    for (const Step& s : {Step{2102, {1, 72}}, Step{2103, {2, 129.6}}, Step{2101, {1, 233.28}}}) {
        SCOPED_TRACE(s.generatorId);
        const CurrencyAmount price = generators().GetGeneratorCosts(s.generatorId);
        EXPECT_EQ(price.currencyId, s.price.currencyId);
        EXPECT_DOUBLE_EQ(price.amount, s.price.amount);
        // Read anew in each step, because the first and third unlock draw on the same balance.
        const double before = world.Balance(price.currencyId);
        generators().UnlockGenerator(s.generatorId);
        EXPECT_EQ(record(s.generatorId).level, 1);
        EXPECT_DOUBLE_EQ(world.Balance(price.currencyId), before - s.price.amount);
    }
    EXPECT_EQ(generators().GetNumGenerators(2), 3);

    // Another zone's unlocked generators do not count.
    EXPECT_DOUBLE_EQ(generators().GetGeneratorCosts(3101).amount, 72);
    record(2101).level = 0;
    // With 2101 locked again two others remain unlocked, so n is 2 and the price is back at that
    // of the third step.
    EXPECT_DOUBLE_EQ(generators().GetGeneratorCosts(2101).amount, 40 * 1.8 * 1.8 * 1.8);
    record(2102).level = 0;
    record(2103).level = 0;
    record(3101).level = 1;
    // Zone 2 is now fully locked while zone 3 has one unlocked generator: n is still 0 here.
    EXPECT_DOUBLE_EQ(generators().GetGeneratorCosts(2101).amount, 72);
}

TEST_F(GeneratorManagerTest, AnUnlockDebitsChangesTheLevelAndThenAnnouncesItOnce) {
    world.Start();
    // 2101 and 2103 start unlocked: 2102 costs 40 x 1.8^3.
    const double price = generators().GetGeneratorCosts(2102).amount;
    EXPECT_DOUBLE_EQ(price, 233.28);
    // One hundredth short, the closest miss worth testing; the exact price is tried further down.
    world.SetBalance(1, price - 0.01);
    Listen();

    EXPECT_FALSE(generators().CanUnlockGenerator(2102));
    generators().UnlockGenerator(2102);
    EXPECT_EQ(record(2102), (GeneratorData{2102, 211, 0, 100}));
    EXPECT_EQ(world.Balance(1), price - 0.01);
    EXPECT_TRUE(trace.empty());

    // A balance equal to the price is enough. Setting it leaves nothing in the trace, which is why
    // the trace needs no clearing here.
    world.SetBalance(1, price);
    EXPECT_TRUE(generators().CanUnlockGenerator(2102));
    generators().UnlockGenerator(2102);
    // The price goes through the same formatting as the handler's amount, so rounding in the text
    // can't make the two differ.
    EXPECT_EQ(trace, (std::vector<std::string>{Engine::Format("debit 1 {0}", price), "change 1 0",
                                               "unlock 2102 at level 1"}));
    EXPECT_EQ(record(2102), (GeneratorData{2102, 211, 1, 100}));  // what it held stays
    EXPECT_EQ(world.Balance(1), 0);

    // Unlocked is unlocked: a second unlock neither charges nor announces anything.
    world.SetBalance(1, 1000);
    // Drops the events of the successful unlock, so that anything found afterwards comes from the
    // second attempt.
    trace.clear();
    EXPECT_FALSE(generators().CanUnlockGenerator(2102));
    generators().UnlockGenerator(2102);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(world.Balance(1), 1000);
}

TEST_F(GeneratorManagerTest, UpgradesPayTheNextRowsCostsAndStopAtTheLastLevel) {
    world.Start();
    world.SetBalance(1, 59.99);
    Listen();

    // Level 1 to 2 costs row 2's 60; the locked 2102 cannot be upgraded at all.
    EXPECT_EQ(generators().GetGeneratorCosts(2101), (CurrencyAmount{1, 60}));
    EXPECT_FALSE(generators().CanUpgradeGenerator(2101));
    generators().UpgradeGenerator(2101);
    EXPECT_EQ(record(2101).level, 1);
    EXPECT_TRUE(trace.empty());

    world.SetBalance(1, 1000);
    // With 1000 in hand money is no obstacle: level 0 alone rules the upgrade out, as that step
    // belongs to unlocking.
    EXPECT_FALSE(generators().CanUpgradeGenerator(2102));
    // Two upgrades in a row show that the price moves with the level: 1000 - 60 = 940 from row 2,
    // then 940 - 140 = 800 from row 3.
    generators().UpgradeGenerator(2101);
    generators().UpgradeGenerator(2101);
    EXPECT_EQ(trace, (std::vector<std::string>{"debit 1 60", "change 1 940", "upgrade 2101 at level 2",
                                               "debit 1 140", "change 1 800", "upgrade 2101 at level 3"}));

    // Level 3 of 3: no row 4, so the price reads 0 and no balance buys it.
    trace.clear();
    // The currency stays 1 because the definition exists and only the row is missing; without a
    // definition it would be 0 too.
    EXPECT_EQ(generators().GetGeneratorCosts(2101), (CurrencyAmount{1, 0}));
    EXPECT_FALSE(generators().CanUpgradeGenerator(2101));
    generators().UpgradeGenerator(2101);
    EXPECT_EQ(record(2101).level, 3);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(world.Balance(1), 800);
}

TEST_F(GeneratorManagerTest, ZoneCountsAndIdleIncomeCountOnlyUnlockedGenerators) {
    world.Start();
    // Zone 2: levels 1, 0 and 2 of two types; the zone counts in its own currency 1.
    EXPECT_EQ(generators().GetNumGenerators(2), 2);
    EXPECT_EQ(generators().GetMaxGenerators(2), 3);
    // 2101 at level 1 adds 0.5, the locked 2102 nothing and 2103 at level 2 adds 3.
    EXPECT_EQ(generators().GetIdleIncomeZone(2), (CurrencyAmount{1, 0.5 + 3}));
    record(2102).level = 3;
    EXPECT_EQ(generators().GetIdleIncomeZone(2), (CurrencyAmount{1, 0.5 + 1.2 + 3}));
    EXPECT_EQ(generators().GetNumGenerators(2), 3);

    EXPECT_EQ(generators().GetNumGenerators(3), 0);
    EXPECT_EQ(generators().GetMaxGenerators(3), 2);
    // A known zone without income still names its own currency, unlike the unknown zones below,
    // which give currency 0.
    EXPECT_EQ(generators().GetIdleIncomeZone(3), (CurrencyAmount{2, 0}));
    // The base zone and an unknown zone have none.
    for (std::int32_t zoneId : {1, 7, -1}) {
        EXPECT_EQ(generators().GetNumGenerators(zoneId), 0);
        EXPECT_EQ(generators().GetMaxGenerators(zoneId), 0);
        EXPECT_EQ(generators().GetIdleIncomeZone(zoneId), (CurrencyAmount{0, 0}));
    }
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
