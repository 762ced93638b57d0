/*
 * Checks buying, charging and collecting storages against a small test world: a test starts the
 * world, often writes levels and amounts straight into the saved records, then calls the manager
 * and looks at records, balances and events. Listen turns currency and storage events into one
 * list of strings, so a single comparison covers which events came, their values and their order.
 * Several handlers read the record while the event is being raised, so the trace also shows that
 * the state had changed before the announcement.
 */
#include "game/workerzone/managers/StorageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/workerzone/testing/BuildingsWorld.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::StorageData;

// Copies the records out, so the result can be compared by value and in list order, and can serve
// as a snapshot while the live list changes.
std::vector<StorageData> Records(const DataObjects::WorkerZoneData& zone) {
    return {zone.storages.begin(), zone.storages.end()};
}

class StorageManagerTest : public ::testing::Test {
protected:
    // Currency events and storage events in the order they happen.
    void Listen() {
        world.currencies->onDebit.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("debit {0} {1}", e.currencyId, e.amount));
            },
            &listening);
        world.currencies->onChange.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("balance {0} {1}", e.currencyId, e.amount));
            },
            &listening);
        storages().onUnlockStorage.Add(
            [this](const Events::UnlockStorageEvent& e) {
                // The level is looked up when the event arrives, so "at level 1" proves that the
                // record was raised before the unlock was announced.
                trace.push_back(
                    Engine::Format("unlock {0} at level {1}", e.storageId, record(e.storageId).level));
            },
            &listening);
        storages().onUpgradeStorage.Add(
            [this](const Events::UpgradeStorageEvent& e) {
                trace.push_back(
                    Engine::Format("upgrade {0} at level {1}", e.storageId, record(e.storageId).level));
            },
            &listening);
        storages().onStorageCharge.Add(
            [this](const Events::StorageChargeEvent& e) {
                // The event's amount includes the bonus and can exceed what the storage gained,
                // because the cap is applied to the record; "holding" shows the amount after that
                // cap.
                trace.push_back(Engine::Format("charge {0} {1} {2} holding {3}", e.storageId,
                                               e.currencyAmount.currencyId, e.currencyAmount.amount,
                                               record(e.storageId).amount));
            },
            &listening);
        storages().onStorageChange.Add(
            [this](const Events::StorageChangeEvent& e) {
                trace.push_back(Engine::Format("change {0}", e.storageId));
            },
            &listening);
        storages().onStorageCollect.Add(
            [this](const Events::StorageCollectEvent& e) {
                trace.push_back(Engine::Format("collect {0} {1} {2} holding {3}", e.storageId,
                                               e.reward.currencyId, e.reward.amount,
                                               record(e.storageId).amount));
            },
            &listening);
    }
    StorageManager& storages() const { return *world.storages; }
    // Dereferences without a check, so the id must have a record. Tests with unknown ids ask
    // GetStorageData or the other methods directly.
    StorageData& record(std::int32_t storageId) const { return *storages().GetStorageData(storageId); }
    // Writes the record directly, past prices, capacity and events, so a test can set up any state
    // without leaving a mark in the trace.
    void Fill(std::int32_t storageId, std::int32_t level, double amount) const {
        record(storageId).level = level;
        record(storageId).amount = amount;
    }

    // Declared before the world, so it is built first and destroyed after it.
    Engine::LogCapture log;
    Testing::BuildingsWorld world;
    std::vector<std::string> trace;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(StorageManagerTest, EveryTemplateStorageGetsALockedEmptyRecordOnceAndSavedOnesStay) {
    DataObjects::WorkerZoneData saved;
    // The record goes into the game state before Start, so the manager meets it as saved data. Its
    // level and amount differ from a new record's, which would expose a reset.
    saved.zoneId = 2;
    saved.storages.Add({2202, 0, 221, 2, 123.5});
    world.game.gameState->workerZoneDataCollection().Add(saved);
    world.Start();

    // The saved record keeps its place at the front, and the missing ones are appended behind it
    // in template order with level 0 and amount 0.
    EXPECT_EQ(
        Records(world.zone(2)),
        (std::vector<StorageData>{{2202, 0, 221, 2, 123.5}, {2201, 0, 221, 0, 0}, {2203, 0, 222, 0, 0}}));
    // 3202 has type 299, which has no definition, and still gets its record.
    EXPECT_EQ(Records(world.zone(3)), (std::vector<StorageData>{{3201, 0, 221, 0, 0}, {3202, 0, 299, 0, 0}}));

    Fill(2201, 1, 40);
    const std::vector<StorageData> played = Records(world.zone(2));
    // A second manager over the same game state must find the records already there and neither
    // add duplicates nor reset what was played.
    world.game.AddService<StorageManager>("StoragesAgain");
    EXPECT_EQ(Records(world.zone(2)), played);
}

TEST_F(StorageManagerTest, CapacityBonusAndExperienceByLevelWithZeroWhereThereIsNoRow) {
    world.Start();
    struct Case {
        std::int32_t level;
        double capacity, bonus, nextExperience;
        CurrencyAmount upgradeCosts;
    };
    // Capacity and bonus belong to the current level, experience and costs to the step after it:
    // at level 1 the capacity is 100, while 45 and 500 are those of reaching level 2. At the last
    // level the costs drop to 0 but keep their currency.
    for (const Case& c : {
             Case{0, 0, 0, 30, {1, 400}},  // the next step of a locked storage is its unlock
             Case{1, 100, 0.25, 45, {1, 500}}, Case{2, 300, 0.5, 70, {1, 1200}},
             Case{3, 600, 0.2, 0, {1, 0}},  // the last level
         }) {
        SCOPED_TRACE(c.level);
        record(2201).level = c.level;
        EXPECT_EQ(storages().GetStorageCapacity(221, c.level), c.capacity);
        EXPECT_EQ(storages().GetStorageBonus(221, c.level), c.bonus);
        EXPECT_EQ(storages().GetStorageExperience(2201), c.nextExperience);
        EXPECT_EQ(storages().GetStorageUpgradeCosts(2201), c.upgradeCosts);
        EXPECT_EQ(storages().IsStorageUnlocked(2201), c.level > 0);
    }
    EXPECT_EQ(storages().GetStorageCapacity(299, 1), 0);        // no definition
    EXPECT_EQ(storages().FindStorageDefinition(211), nullptr);  // a generator's type
    EXPECT_EQ(storages().GetMaxStorages(2), 3);
    EXPECT_EQ(storages().GetMaxStorages(1), 0);
}

TEST_F(StorageManagerTest, UnlockingGetsFourTimesDearerWithEveryStorageUnlockedInTheZone) {
    world.Start();
    // 100 x 2^(2n + 2), in the definition's currency; other levels read the table whatever the count.
    struct Case {
        std::int32_t type, level, numStorages;
        CurrencyAmount costs;
    };
    // With n = 1 the exponent is 4 and 100 x 16 gives 1600; with n = 3 it is 8 and 100 x 256 gives
    // 25600. A level past the table costs 0 in the definition's currency, while a type without a
    // definition yields currency 0 as well.
    for (const Case& c : {Case{221, 1, 0, {1, 400}}, Case{221, 1, 1, {1, 1600}}, Case{221, 1, 2, {1, 6400}},
                          Case{222, 1, 3, {3, 25600}}, Case{221, 2, 5, {1, 500}}, Case{221, 4, 0, {1, 0}},
                          Case{299, 1, 0, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.level << " " << c.numStorages);
        EXPECT_EQ(storages().GetStorageCosts(c.type, c.level, c.numStorages), c.costs);
    }

    // In the order they are unlocked, whatever their types.
    world.SetBalance(1, 2000);
    // The balances match the three purchases exactly, 400 + 1600 in currency 1 and 6400 in
    // currency 3, so both must end at zero.
    world.SetBalance(3, 6400);
    for (const auto& [storageId, costs] : std::vector<std::pair<std::int32_t, CurrencyAmount>>{
             {2202, {1, 400}}, {2201, {1, 1600}}, {2203, {3, 6400}}}) {
        SCOPED_TRACE(storageId);
        // The price has to be read before the purchase, because unlocking raises the count it
        // depends on.
        EXPECT_EQ(storages().GetStorageUnlockCosts(storageId), costs);
        storages().UnlockStorage(storageId);
        EXPECT_EQ(record(storageId).level, 1);
    }
    EXPECT_EQ(world.Balance(1), 0);
    EXPECT_EQ(world.Balance(3), 0);
    EXPECT_EQ(storages().GetNumStorages(2), 3);
    EXPECT_EQ(storages().GetStorageUnlockCosts(3201), (CurrencyAmount{1, 400}));  // zone 3 counts its own
}

TEST_F(StorageManagerTest, PurchasesRefuseWhatIsNotAffordableAndOtherwiseDebitChangeAndAnnounce) {
    world.Start();
    // Just short of the first unlock price of 400, so the refusal can only come from the balance.
    world.SetBalance(1, 399.99);
    Listen();
    EXPECT_FALSE(storages().CanUnlockStorage(2201));
    storages().UnlockStorage(2201);
    EXPECT_EQ(record(2201), (StorageData{2201, 0, 221, 0, 0}));
    EXPECT_EQ(world.Balance(1), 399.99);
    EXPECT_TRUE(trace.empty());

    // Exactly enough for the unlock and both upgrades. It is set after Listen, yet the expected
    // trace starts with the debit, so setting a balance must raise no currency event.
    world.SetBalance(1, 400 + 500 + 1200);
    EXPECT_FALSE(storages().CanUpgradeStorage(2201));  // locked
    storages().UnlockStorage(2201);
    record(2201).amount = 80;
    // The 1700 left would cover the second unlock price of 1600, so this refusal rests on the
    // storage being unlocked already.
    EXPECT_FALSE(storages().CanUnlockStorage(2201));
    storages().UpgradeStorage(2201);
    storages().UpgradeStorage(2201);
    // Each purchase debits first, then reports the new balance, and announces the storage last,
    // when its level is already raised.
    EXPECT_EQ(trace, (std::vector<std::string>{"debit 1 400", "balance 1 1700", "unlock 2201 at level 1",
                                               "debit 1 500", "balance 1 1200", "upgrade 2201 at level 2",
                                               "debit 1 1200", "balance 1 0", "upgrade 2201 at level 3"}));
    EXPECT_EQ(record(2201).amount, 80);  // what it held stays

    // Level 3 of 3: nothing beyond, at any balance.
    trace.clear();
    world.SetBalance(1, 1e9);
    EXPECT_FALSE(storages().CanUpgradeStorage(2201));
    storages().UpgradeStorage(2201);
    storages().UnlockStorage(2201);
    EXPECT_EQ(record(2201).level, 3);
    EXPECT_TRUE(trace.empty());

    // No definition or no record: nothing to buy.
    for (std::int32_t id : {3202, 9999}) {
        // 3202 has a record but no definition, and 9999 has no record. Both quote a price of 0,
        // which must not count as affordable.
        SCOPED_TRACE(id);
        EXPECT_FALSE(storages().CanUnlockStorage(id));
        EXPECT_EQ(storages().GetStorageUnlockCosts(id), (CurrencyAmount{0, 0}));
        storages().UnlockStorage(id);
    }
    EXPECT_EQ(record(3202).level, 0);
    EXPECT_EQ(storages().GetStorageData(9999), nullptr);
}

TEST_F(StorageManagerTest, AChargeTakesWhatFitsAddsTheBonusCapsAtFullAndDropsTheRest) {
    world.Start();
    // One unlocked storage with capacity 100 and bonus 0.25 holding 90, offered 20.
    Fill(2201, 1, 90);
    Listen();
    storages().ChargeStorages(2, {1, 20});
    // There is room for 10 of the 20. Those 10 earn a bonus of 2.5, so 12.5 is announced, and 90 +
    // 12.5 is capped at 100.
    EXPECT_EQ(trace, (std::vector<std::string>{"charge 2201 1 12.5 holding 100", "change 2201"}));
    EXPECT_EQ(record(2201).amount, 100);
    EXPECT_EQ(record(2202).amount, 0);  // locked storages take nothing
}

TEST_F(StorageManagerTest, StoragesAreFilledInListOrderEachWithItsOwnBonus) {
    world.Start();
    // 2201 is full and skipped without events; 2202 has room for 10 with a bonus of 0.5: offered 30 it
    // takes 10, is charged 15 and capped, leaving 20 for 2203, whose bonus is 0.
    Fill(2201, 1, 100);
    Fill(2202, 2, 290);
    Fill(2203, 1, 0);
    Listen();
    storages().ChargeStorages(2, {1, 30});
    EXPECT_EQ(trace, (std::vector<std::string>{"charge 2202 1 15 holding 300", "change 2202",
                                               "charge 2203 1 20 holding 20", "change 2203"}));
    EXPECT_EQ(record(2201).amount, 100);

    // Room below 0.001 counts as none: the first is skipped and the next takes up to its room.
    trace.clear();
    Fill(2201, 1, 100 - 0.0005);
    Fill(2202, 1, 50);
    Fill(2203, 1, 50);
    storages().ChargeStorages(2, {1, 80});
    // 2202 has room for 50 of the 80 and is charged 50 x 1.25 = 62.5, which would make 112.5 and
    // is capped at 100.
    EXPECT_EQ(trace, (std::vector<std::string>{"charge 2202 1 62.5 holding 100", "change 2202"}));
    EXPECT_EQ(record(2201).amount, 100 - 0.0005);
    EXPECT_EQ(record(2203).amount, 50);  // full as well: the other 30 are dropped
}

TEST_F(StorageManagerTest, DeliveriesOfNothingOrInAnotherCurrencyOrForNoZoneChangeNothing) {
    world.Start();
    // Both storages are unlocked with plenty of room, so only the delivery itself can be the
    // reason that nothing changes.
    Fill(2201, 1, 10);
    Fill(3201, 1, 10);
    Listen();
    storages().ChargeStorages(2, {1, 0});   // an empty worker
    storages().ChargeStorages(2, {2, 50});  // zone 2 counts in currency 1
    storages().ChargeStorages(3, {1, 50});  // zone 3 counts in currency 2
    storages().ChargeStorages(1, {1, 50});  // the base zone
    storages().ChargeStorages(-1, {1, 50});
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(record(2201).amount, 10);
    EXPECT_EQ(record(3201).amount, 10);
}

TEST_F(StorageManagerTest, AWorkersDeliveryAtABaseChargesThatBasesZone) {
    world.Start();
    Fill(2201, 1, 0);
    Fill(3201, 1, 0);
    Listen();
    // The events are raised by hand, without a worker or a load. The base id picks the zone: 2001
    // leads to zone 2 and 3001 to zone 3, where the bonus of 0.25 turns 40 into 50 and 8 into 10.
    world.workers->onUnloadWorker.Raise({1, 2001, {1, 40}});
    world.workers->onUnloadWorker.Raise({1, 3001, {2, 8}});
    world.workers->onUnloadWorker.Raise({1, 9999, {1, 40}});  // no zone has that base
    EXPECT_EQ(trace, (std::vector<std::string>{"charge 2201 1 50 holding 50", "change 2201",
                                               "charge 3201 2 10 holding 10", "change 3201"}));

    // Once the storage manager is gone, deliveries no longer reach it.
    EXPECT_EQ(world.workers->onUnloadWorker.Count(), 1u);
    // The world is stepped once after Destroy before the handlers are counted; the manager's
    // subscription must have ended with it.
    world.game.world.Destroy(world.storages->gameObject());
    world.game.world.Step(0.1f);
    EXPECT_EQ(world.workers->onUnloadWorker.Count(), 0u);
}

TEST_F(StorageManagerTest, OnlyAFullStorageCanBeCollectedAndItsWholeAmountIsAnnouncedNotCredited) {
    world.Start();
    Listen();
    struct Case {
        std::int32_t level;
        double amount;
        bool collectable;
    };
    // Full is measured against the storage's own level: 100 is enough at level 1 but not at level
    // 2, which holds 300. A locked storage has 0 of 0 and still cannot be collected.
    for (const Case& c : {Case{1, 100, true}, Case{1, 100 - 0.001, false}, Case{0, 0, false},
                          Case{2, 100, false}, Case{2, 300, true}}) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.amount);
        Fill(2201, c.level, c.amount);
        EXPECT_EQ(storages().CanCollectStorage(2201), c.collectable);
    }
    EXPECT_FALSE(storages().CanCollectStorage(9999));

    Fill(2201, 1, 99);
    storages().CollectStorage(2201);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(record(2201).amount, 99);

    // 2203 pays in its cost currency 3, not the zone's currency 1.
    Fill(2203, 1, 50);
    storages().CollectStorage(2203);
    // The amount is taken out of the record before the event, so handlers see an empty storage and
    // the reward travels only in the event.
    EXPECT_EQ(trace, (std::vector<std::string>{"collect 2203 3 50 holding 0", "change 2203"}));
    EXPECT_EQ(world.Balance(3), 0);  // the screen's particles credit it, not the manager
    EXPECT_FALSE(storages().CanCollectStorage(2203));
}

TEST_F(StorageManagerTest, WithoutAWorkerManagerTheContainerWarnsAndStoragesStillWork) {
    // The game makes the worker manager first; a storage manager made without one only misses deliveries.
    world.Start();
    // The worker manager has to be gone before the second storage manager looks for it, and the
    // log is cleared so that only that lookup is counted.
    world.game.world.Destroy(world.workers->gameObject());
    world.game.world.Step(0.1f);
    log.Clear();
    auto& alone = world.game.AddService<StorageManager>("Alone");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Service not found: WorkerManager"), 1);
    Fill(2201, 1, 0);
    // Both storage managers work on the same saved records, so the charge made through this one
    // shows up in record: 10 x 1.25 = 12.5.
    alone.ChargeStorages(2, {1, 10});
    EXPECT_EQ(record(2201).amount, 12.5);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
