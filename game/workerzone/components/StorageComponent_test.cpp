/*
 * Runs the meadow's storages 2201, 2202 and 2203 in a world with real managers and checks what
 * they draw and what a tap does. Tests set up saved records, show the zone, then charge, upgrade
 * or tap, and read the result back from the child objects, popups and events. Records belong to
 * the storage manager, so they outlast the shown zone and can be changed before, during and after
 * a visit.
 */
#include "game/workerzone/components/StorageComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/testing/ArgsPopup.h"
#include "game/workerzone/testing/BuildingsWorld.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

constexpr float kFrame = 0.1f;

// The meadow's storages draw their fill with five frames, "fill0" (empty or locked) to "fill4" (full).
class StorageComponentTest : public ::testing::Test {
protected:
    StorageComponentTest() { world.Start(); }

    // Records changed before this call are picked up by the first drawing in Awake; a later direct
    // change needs an event or UpdateAll to be seen.
    WorkerZoneComponent& Show() {
        zone = world.ShowMeadow().GetComponent<WorkerZoneComponent>();
        world.game.world.Step(kFrame);
        return *zone;
    }
    void Leave() {
        // The step after Destroy lets the removal finish before a test counts subscriptions.
        world.game.world.Destroy(zone->gameObject());
        world.game.world.Step(kFrame);
        zone = nullptr;
    }
    // Needs a shown zone that contains the id: neither the zone nor the result is checked for
    // null.
    StorageComponent& storage(std::int32_t storageId) const { return *zone->FindStorageById(storageId); }
    DataObjects::StorageData& record(std::int32_t storageId) const {
        return *world.storages->GetStorageData(storageId);
    }
    // Reads the sprite really shown on the "Fill" child rather than asking FillFrame, so the path
    // from record to picture is covered.
    std::string Frame(std::int32_t storageId) const {
        return storage(storageId)
            .gameObject()
            .Find("Fill")
            ->GetComponent<Engine::SpriteRenderer>()
            ->sprite.name;
    }
    bool CanvasShown(std::int32_t storageId) const {
        return storage(storageId).gameObject().Find("Canvas")->activeSelf();
    }
    std::string Icon(std::int32_t storageId) const { return storage(storageId).collectableIcon->sprite.name; }
    Testing::ArgsPopup* OpenPopup(const std::string& popupId) const {
        return world.popups->Find<Testing::ArgsPopup>(popupId);
    }

    // Declared before the world, so it is constructed first and destroyed last, and spans the
    // world's whole life.
    Engine::LogCapture log;
    Testing::BuildingsWorld world;
    WorkerZoneComponent* zone = nullptr;
};

TEST_F(StorageComponentTest, TheFillFrameIsTheNearestWholeFrameWithHalvesGoingToTheEvenOne) {
    record(2201).level = 1;  // capacity 100
    Show();
    EXPECT_EQ(storage(2201).storageData(), &record(2201));
    struct Case {
        std::int32_t level;
        double amount;
        const char* frame;
    };
    // At level 1 the amounts 12.5, 37.5, 62.5 and 87.5 land on 0.5, 1.5, 2.5 and 3.5, which go to
    // frames 0, 2, 2 and 4. Level 0 stays empty despite its 50, and level 2 holds 300, so 150 is
    // half full: frame 2.
    for (const Case& c :
         {Case{1, 0, "fill0"}, Case{1, 12.5, "fill0"}, Case{1, 25, "fill1"}, Case{1, 37.5, "fill2"},
          Case{1, 62.5, "fill2"}, Case{1, 87.5, "fill4"}, Case{1, 100, "fill4"}, Case{1, 250, "fill4"},
          Case{0, 50, "fill0"}, Case{2, 150, "fill2"}}) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.amount);
        record(2201).level = c.level;
        record(2201).amount = c.amount;
        // Writing to the record directly raises no event, so the redraw has to be asked for.
        storage(2201).UpdateAll();
        EXPECT_EQ(Frame(2201), c.frame);
    }
}

TEST_F(StorageComponentTest, ChargesRedrawTheFillAndAFullStorageShowsTheZoneCurrencyToCollect) {
    record(2201).level = 1;
    record(2203).level = 1;  // capacity 50, bonus 0, pays out in currency 3
    Show();
    EXPECT_EQ(Frame(2201), "fill0");
    EXPECT_FALSE(CanvasShown(2201));

    // The charge of 40 arrives as 50, a factor of 1.25, and 50 of 100 is the middle frame. It all
    // goes to 2201, so 2203 stays empty.
    world.storages->ChargeStorages(2, {1, 40});  // 2201 is charged 50 of 100
    EXPECT_EQ(Frame(2201), "fill2");
    EXPECT_FALSE(CanvasShown(2201));
    EXPECT_EQ(Frame(2203), "fill0");

    world.storages->ChargeStorages(2, {1, 100});  // 2201 takes 50 (charged 62.5, capped), 2203 the other 50
    EXPECT_EQ(Frame(2201), "fill4");
    EXPECT_TRUE(CanvasShown(2201));
    EXPECT_TRUE(CanvasShown(2203));
    // 2202 is still locked, so it was passed over and has nothing to collect.
    EXPECT_FALSE(CanvasShown(2202));
    // The icon is the zone's currency, whatever the storage pays out in.
    EXPECT_EQ(Icon(2201), "honey");
    EXPECT_EQ(Icon(2203), "honey");
}

TEST_F(StorageComponentTest, AnUpgradeRedrawsTheFillForTheNewCapacity) {
    record(2201).level = 1;
    record(2201).amount = 100;
    Show();
    EXPECT_TRUE(CanvasShown(2201));
    // Gives the player enough of currency 1 for the upgrade to go through.
    world.SetBalance(1, 500);
    world.storages->UpgradeStorage(2201);  // capacity 300
    // 100 of 300 gives 0.33 * 4 = 1.33, so frame 1, and the storage is no longer full enough to
    // collect.
    EXPECT_EQ(Frame(2201), "fill1");
    EXPECT_FALSE(CanvasShown(2201));
}

TEST_F(StorageComponentTest, ATapCollectsAFullStorageAndOtherwiseOpensTheUnlockOrUpgradePopup) {
    Show();
    // Raises the handler's event directly, so no camera or pointer input is involved.
    storage(2201).interactable->onInteraction.Raise();
    ASSERT_NE(OpenPopup("unlock_storage"), nullptr);
    EXPECT_EQ(OpenPopup("unlock_storage")->argsKind, "UnlockStoragePopupArgs");
    EXPECT_EQ(OpenPopup("unlock_storage")->argsId, 2201);

    record(2202).level = 1;
    // One short of full: the tap must open the upgrade popup and leave the amount alone.
    record(2202).amount = 99;
    storage(2202).interactable->onInteraction.Raise();
    ASSERT_NE(OpenPopup("upgrade_storage"), nullptr);
    EXPECT_EQ(OpenPopup("upgrade_storage")->argsKind, "UpgradeStoragePopupArgs");
    EXPECT_EQ(OpenPopup("upgrade_storage")->argsId, 2202);
    EXPECT_EQ(record(2202).amount, 99);

    std::vector<Events::StorageCollectEvent> collected;
    // Declared after the list its handler writes to, so it ends before that list is destroyed.
    const Engine::Subscription listening = world.storages->onStorageCollect.Add(
        [&](const Events::StorageCollectEvent& e) { collected.push_back(e); });
    record(2203).level = 1;
    // 2201 is still locked and takes nothing.
    world.storages->ChargeStorages(2, {1, 51});  // fills 2202 with 1 and 2203 with 50
    ASSERT_TRUE(CanvasShown(2203));
    // Both popups from the earlier taps may still be open, so the test compares counts instead of
    // looking for none.
    const std::size_t popupsBefore = world.popups->popups().size();
    storage(2203).interactable->onInteraction.Raise();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].storageId, 2203);
    EXPECT_EQ(collected[0].reward, (Currency::DataObjects::CurrencyAmount{3, 50}));
    EXPECT_EQ(record(2203).amount, 0);
    EXPECT_EQ(Frame(2203), "fill0");
    EXPECT_FALSE(CanvasShown(2203));
    EXPECT_EQ(world.popups->popups().size(), popupsBefore);
}

TEST_F(StorageComponentTest, ShowingAndLeavingAgainLeavesNoStaleSubscriptions) {
    record(2201).level = 1;
    // Subscriptions that outlived their zone would add up, giving counts of 6 and 9 on the second
    // and third visits instead of 3.
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        Show();
        // One subscription per storage of the shown zone to each list it follows.
        EXPECT_EQ(world.storages->onStorageChange.Count(), 3u);
        EXPECT_EQ(world.storages->onUnlockStorage.Count(), 3u);
        EXPECT_EQ(world.storages->onUpgradeStorage.Count(), 3u);
        // The record keeps its charge between visits, so it is emptied to make each visit start
        // alike.
        record(2201).amount = 0;
        world.storages->ChargeStorages(2, {1, 40});
        EXPECT_EQ(Frame(2201), "fill2");
        Leave();
    }
    EXPECT_EQ(world.storages->onStorageChange.Count(), 0u);
    EXPECT_EQ(world.storages->onUnlockStorage.Count(), 0u);
    EXPECT_EQ(world.storages->onUpgradeStorage.Count(), 0u);
    world.storages->ChargeStorages(2, {1, 10});  // reaches no destroyed storage
    // The last visit left 50, and 10 * 1.25 adds 12.5: charging goes on without a shown zone.
    EXPECT_EQ(record(2201).amount, 62.5);
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
