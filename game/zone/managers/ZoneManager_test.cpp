/*
 * Checks how saved records, definitions and resource balances together decide a zone's lock state.
 * The fixture defines five zones, two of them unlocked from the start, and two resources with
 * balances of 5 and 1. Services are created only in Start, so each test can first put records into
 * the saved game. The tests then cover the seeding of records, a paid and a free unlock, and a
 * price that passes the check but fails at the debit.
 */
#include "game/zone/managers/ZoneManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/testing/ServiceWorld.h"

namespace Modules::Game::Zone::Managers {
namespace {

using DataObjects::ZoneDefinition;

// Fills in only what locking and unlocking read; name, icon and template stay at their defaults.
std::shared_ptr<ZoneDefinition> Zone(int id, bool unlocked,
                                     std::vector<Resources::DataObjects::ResourceQuantity> price) {
    auto d = std::make_shared<ZoneDefinition>();
    d->zoneId = id;
    d->unlocked = unlocked;
    d->requiredResources = std::move(price);
    return d;
}

class ZoneManagerTest : public ::testing::Test {
protected:
    ZoneManagerTest() {
        Engine::Assets::SetDefinition<ZoneDefinition>("zone1", Zone(1, true, {}));
        Engine::Assets::SetDefinition<ZoneDefinition>("zone2", Zone(2, true, {}));
        Engine::Assets::SetDefinition<ZoneDefinition>("zone3", Zone(3, false, {{1, 4}, {2, 2}}));
        Engine::Assets::SetDefinition<ZoneDefinition>("zone4", Zone(4, false, {}));
        // Two rows of pollen: each row alone is affordable with 5, both together are not.
        Engine::Assets::SetDefinition<ZoneDefinition>("zone5", Zone(5, false, {{1, 4}, {1, 4}}));
        DataObjects::ZoneDefinitions zones;
        for (const char* name : {"zone1", "zone2", "zone3", "zone4", "zone5"})
            zones.zoneDefinitions.emplace_back(name);
        Engine::Assets::SetDefinition("zones", zones);
        Resources::DataObjects::ResourceDefinitions resources;
        // The 5 and the 1 are the balances the tests start from: pollen covers the 4 that zone 3
        // asks for, nectar falls one short of its 2.
        resources.items = {{1, "Pollen", {}, 5, 0}, {2, "Nectar", {}, 1, 0}};
        Engine::Assets::SetDefinition("resources", resources);
    }

    ZoneManager& Start() {
        // Added before the zone manager, whose Awake looks it up.
        resourceManager = &game.AddService<Resources::Managers::ResourceManager>("Resources", [](auto& m) {
            m.resourceDefinitions =
                Engine::AssetRef<Resources::DataObjects::ResourceDefinitions>("resources");
        });
        return game.AddService<ZoneManager>("Zones", [](ZoneManager& m) {
            m.zoneDefinitions = Engine::AssetRef<DataObjects::ZoneDefinitions>("zones");
        });
    }

    Testing::ServiceWorld game;
    Resources::Managers::ResourceManager* resourceManager = nullptr;
};

TEST_F(ZoneManagerTest, FirstStartRecordsEveryZoneAndLaterBuildsNeverRelock) {
    game.gameState->zoneDataCollection().Add({4, true});   // unlocked in an earlier game
    game.gameState->zoneDataCollection().Add({2, false});  // the definition now says unlocked: kept locked
    Engine::LogCapture log;
    auto& zones = Start();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "AWAKE ZONEMANAGER"), 1);
    // Copied into a plain vector so that the comparison covers order as well as content.
    const std::vector<DataObjects::ZoneData> records(zones.zoneDataCollection()->items.begin(),
                                                     zones.zoneDataCollection()->items.end());
    // The two records saved beforehand keep their places and values; zones 1, 3 and 5 are appended
    // in definition order with the flags of their definitions.
    EXPECT_EQ(records,
              (std::vector<DataObjects::ZoneData>{{4, true}, {2, false}, {1, true}, {3, false}, {5, false}}));
    EXPECT_TRUE(zones.IsZoneUnlocked(1));
    EXPECT_FALSE(zones.IsZoneUnlocked(2));
    // Zone 99 has neither definition nor record and reads as locked.
    EXPECT_FALSE(zones.IsZoneUnlocked(99));
}

TEST_F(ZoneManagerTest, UnlockingNeedsEveryResourceAndDebitsEachOnce) {
    auto& zones = Start();
    std::vector<int> unlocked;
    // Held in a local so that the subscription lasts to the end of the test.
    const Engine::Subscription listening =
        zones.onUnlockZone.Add([&](const Events::UnlockZoneEvent& e) { unlocked.push_back(e.zoneId); });

    // Pollen 5 of 4 is fine, nectar 1 of 2 is short.
    EXPECT_FALSE(zones.CanUnlockZone(3));
    zones.UnlockZone(3);
    EXPECT_FALSE(zones.IsZoneUnlocked(3));
    // The pollen row alone could have been paid, so an unchanged 5 shows that nothing was taken
    // for the short price.
    EXPECT_EQ(resourceManager->GetAmount(1), 5);

    // Raises nectar from 1 to 2, exactly the price; an equal balance is enough.
    resourceManager->Credit(2, 1);
    EXPECT_TRUE(zones.CanUnlockZone(3));
    zones.UnlockZone(3);
    // The second call finds the zone unlocked and returns before the debit and the event.
    zones.UnlockZone(3);
    EXPECT_TRUE(zones.IsZoneUnlocked(3));
    // One payment leaves 5 - 4 = 1 pollen and 2 - 2 = 0 nectar.
    EXPECT_EQ(resourceManager->GetAmount(1), 1);
    EXPECT_EQ(resourceManager->GetAmount(2), 0);
    EXPECT_EQ(unlocked, std::vector<int>{3});

    // Free zones unlock for nothing; unknown and unlocked ones never.
    zones.UnlockZone(4);
    EXPECT_TRUE(zones.IsZoneUnlocked(4));
    EXPECT_FALSE(zones.CanUnlockZone(1));
    EXPECT_FALSE(zones.CanUnlockZone(42));
    EXPECT_EQ(unlocked, (std::vector<int>{3, 4}));
}

TEST_F(ZoneManagerTest, APriceTheResourcesRefuseHalfWayTakesNothing) {
    auto& zones = Start();
    ASSERT_TRUE(zones.CanUnlockZone(5));  // affordability is tested row by row
    // The two rows together ask for 8 of the 5 pollen, so DebitAll refuses and UnlockZone returns
    // before it touches the record.
    zones.UnlockZone(5);
    EXPECT_FALSE(zones.IsZoneUnlocked(5));
    // Still 5 and not 1, so the first row was not taken on its own.
    EXPECT_EQ(resourceManager->GetAmount(1), 5);
}

}  // namespace
}  // namespace Modules::Game::Zone::Managers
