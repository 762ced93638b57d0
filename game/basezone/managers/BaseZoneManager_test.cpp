/*
 * Checks the base-zone records and lookups against the small world of BaseZoneWorld, with the
 * base-building manager running too, since it fills the building lists that are compared here.
 * Each test builds its own world, prepares the save store if it needs to, and only then starts the
 * services, because the records are completed during that start.
 */
#include "game/basezone/managers/BaseZoneManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/basezone/testing/BaseZoneWorld.h"

namespace Modules::Game::BaseZone::Managers {
namespace {

using DataObjects::BaseBuildingData;

// Copies the items into a vector so that one comparison covers count, order and each field.
std::vector<BaseBuildingData> Buildings(const DataObjects::BaseZoneData& zone) {
    return {zone.baseBuildings.items.begin(), zone.baseBuildings.items.end()};
}

TEST(BaseZoneManager, FirstStartRecordsEveryBaseZoneAndItsBuildingsAtLevelZero) {
    Testing::BaseZoneWorld world;
    Engine::LogCapture log;
    world.StartServices();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "AWAKE BASEZONEMANAGER BaseZones"), 1);

    // Only the base zones get a record; the plain zone 2 does not.
    auto& records = world.game.gameState->baseZoneDataCollection();
    ASSERT_EQ(records.items.size(), 2u);
    EXPECT_EQ(records.items.front().zoneId, 1);
    EXPECT_EQ(records.items.back().zoneId, 7);
    // The third value is the level. Ids follow the template from top to bottom, with 503 and 504
    // found one step deeper, under "East".
    EXPECT_EQ(Buildings(records.items.front()),
              (std::vector<BaseBuildingData>{
                  {501, 1, 0, 0, 0, 0}, {502, 2, 0, 0, 0, 0}, {503, 3, 0, 0, 0, 0}, {504, 4, 0, 0, 0, 0}}));
    // The zone component of zone 7 sits below the root: only what stands under it is a building of the zone.
    EXPECT_EQ(Buildings(records.items.back()), (std::vector<BaseBuildingData>{{701, 4, 0, 0, 0, 0}}));
}

TEST(BaseZoneManager, SavedRecordsKeepTheirValuesAndBuildingsAddedLaterAppearAtLevelZero) {
    Testing::BaseZoneWorld world;
    DataObjects::BaseZoneData saved{1, {}};
    saved.baseBuildings.Add({502, 2, 3, 2, 1'699'999'000, 1'700'000'500});
    saved.baseBuildings.Add({900, 9, 4, 0, 0, 0});  // no longer in the template: kept as it was
    // The record must be in the store before StartServices; added later, it would meet one that
    // the start had already created for zone 1.
    world.game.gameState->baseZoneDataCollection().Add(saved);
    world.StartServices();

    const auto* zone = world.baseZones->FindBaseZoneDataById(1);
    ASSERT_NE(zone, nullptr);
    // Saved entries stay in front in their saved order, and the missing 501, 503 and 504 are
    // appended in template order.
    EXPECT_EQ(Buildings(*zone), (std::vector<BaseBuildingData>{{502, 2, 3, 2, 1'699'999'000, 1'700'000'500},
                                                               {900, 9, 4, 0, 0, 0},
                                                               {501, 1, 0, 0, 0, 0},
                                                               {503, 3, 0, 0, 0, 0},
                                                               {504, 4, 0, 0, 0, 0}}));
    EXPECT_EQ(world.buildings->GetBaseBuildingLevel(502), 3);
}

TEST(BaseZoneManager, BuildingIdsLeadToTheirZoneAndOnlyBaseZonesHaveBaseZoneDefinitions) {
    Testing::BaseZoneWorld world;
    world.StartServices();
    // 799 exists in the outpost template but outside its zone component, while 42 appears nowhere;
    // both give -1.
    const std::pair<int, int> zoneOf[] = {{501, 1}, {503, 1}, {504, 1}, {701, 7}, {799, -1}, {42, -1}};
    for (const auto& [building, zone] : zoneOf)
        EXPECT_EQ(world.baseZones->FindZoneIdByBaseBuildingId(building), zone) << building;

    ASSERT_NE(world.baseZones->FindBaseZoneDefinitionById(1), nullptr);
    EXPECT_EQ(world.baseZones->FindBaseZoneDefinitionById(1)->GetBaseBuildingIds(),
              (std::vector<std::int32_t>{501, 502, 503, 504}));
    EXPECT_EQ(world.baseZones->FindBaseZoneDefinitionById(2), nullptr);  // a zone, not a base zone
    EXPECT_EQ(world.baseZones->FindBaseZoneDefinitionById(3), nullptr);  // no zone at all
    // Zone 2 is in the zone list, yet it gets no save record because it is not a base zone.
    EXPECT_EQ(world.baseZones->FindBaseZoneDataById(2), nullptr);
}

}  // namespace
}  // namespace Modules::Game::BaseZone::Managers
