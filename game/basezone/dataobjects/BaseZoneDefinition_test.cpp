/*
 * Checks the base-zone definitions at two levels. The first two tests use small made-up data: a
 * template whose buildings must be found in the right place and order, and a level table with
 * missing, repeated and extreme rows. The last test loads the game's own content and checks that
 * zones, buildings, researches and the bee refer to each other consistently, so an edit to the
 * content alone can make it fail.
 */
#include "game/basezone/dataobjects/BaseZoneDefinition.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/testing/TempContent.h"
#include "game/basezone/components/BaseBuildingComponent.h"
#include "game/basezone/components/BaseZoneComponent.h"
#include "game/basezone/components/ResearchBuildingComponent.h"
#include "game/basezone/components/ScoutTowerBuildingComponent.h"
#include "game/basezone/dataobjects/BaseBuildingDefinition.h"
#include "game/exploration/dataobjects/ExplorationBeeDefinition.h"
#include "game/research/dataobjects/ResearchDefinitions.h"

namespace Modules::Game::BaseZone::DataObjects {
namespace {

TEST(BaseZoneDefinition, ItsBuildingsAreEveryKindOfBuildingUnderTheZoneComponentOfItsTemplate) {
    Engine::Testing::TempContent content;
    // "Outside" lies beside the zone node and must be skipped. "Plain" sits one level deeper,
    // inside a node without components, so the walk has to pass through empty nodes.
    content.Write("templates/zones/camp.json", R"({
        "name": "Camp",
        "children": [
          { "name": "Outside", "components": [ { "type": "ResearchBuildingComponent", "baseBuildingId": 1 } ] },
          { "name": "Zone", "components": [ { "type": "BaseZoneComponent" } ], "children": [
              { "name": "Tower", "components": [
                  { "type": "ScoutTowerBuildingComponent", "baseBuildingId": 12, "baseBuildingType": 2 } ] },
              { "name": "Row", "children": [
                  { "name": "Plain", "components": [
                      { "type": "BaseBuildingComponent", "baseBuildingId": 13, "baseBuildingType": 4,
                        "progressScaleFactor": 1.5 } ] } ] },
              { "name": "Lab", "components": [
                  { "type": "ResearchBuildingComponent", "baseBuildingId": 14, "baseBuildingType": 1 } ] } ] } ] })");
    // Has a building but no zone component, so there is no node to start the walk from.
    content.Write("templates/zones/bare.json",
                  R"({ "name": "Bare", "children": [ { "name": "Tower", "components": [
                       { "type": "ScoutTowerBuildingComponent", "baseBuildingId": 12 } ] } ] })");
    content.Write("definitions/camp.json",
                  R"({ "type": "BaseZoneDefinition", "zoneId": 5, "name": "camp", "unlocked": true,
                       "zonePrefab": "zones/camp" })");
    content.Write("definitions/bare.json",
                  R"({ "type": "BaseZoneDefinition", "zoneId": 6, "zonePrefab": "zones/bare" })");

    // The document is requested as a general zone; the cast succeeds only if its "type" entry
    // produced the derived definition.
    const auto* camp = dynamic_cast<const BaseZoneDefinition*>(
        Engine::Assets::GetDefinition<Zone::DataObjects::ZoneDefinition>("camp"));
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->zoneId, 5);
    EXPECT_TRUE(camp->unlocked);
    const auto buildings = camp->GetBaseBuildingComponents();
    ASSERT_EQ(buildings.size(), 3u);
    // Returns the dynamic type through a reference, so a copy built as the plain base class would
    // be noticed.
    const auto TypeOf = [](const Components::BaseBuildingComponent& c) -> const std::type_info& {
        return typeid(c);
    };
    EXPECT_EQ(TypeOf(*buildings[0]), typeid(Components::ScoutTowerBuildingComponent));
    EXPECT_EQ(TypeOf(*buildings[1]), typeid(Components::BaseBuildingComponent));
    EXPECT_EQ(buildings[1]->baseBuildingType, 4);
    // An authored field arriving here shows that the copies are filled from the template and not
    // just created.
    EXPECT_FLOAT_EQ(buildings[1]->progressScaleFactor, 1.5f);
    EXPECT_EQ(TypeOf(*buildings[2]), typeid(Components::ResearchBuildingComponent));
    // Depth-first order: the tower (12), then the building inside "Row" (13), then the lab (14).
    // Id 1 from "Outside" is absent.
    EXPECT_EQ(camp->GetBaseBuildingIds(), (std::vector<std::int32_t>{12, 13, 14}));

    // Without a base-zone component a template has no buildings, whatever it holds.
    const auto* bare = dynamic_cast<const BaseZoneDefinition*>(
        Engine::Assets::GetDefinition<Zone::DataObjects::ZoneDefinition>("bare"));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->GetBaseBuildingComponents().empty());
    // A default definition has no template at all, which takes the earliest return and gives an
    // empty list.
    BaseZoneDefinition noTemplate;
    EXPECT_TRUE(noTemplate.GetBaseBuildingIds().empty());
}

TEST(BaseBuildingDefinition, LevelRowsPricesAndDurations) {
    BaseBuildingDefinition d;
    d.currencyId = 1;
    d.currencyIdFinish = 3;
    // The values are level, costs, finish costs per minute and duration in seconds.
    d.Add({1, 100, 2, 900.9f});
    d.Add({2, 400, 4, -5.5f});
    d.Add({1, 7, 7, 7});  // a second row for level 1 is refused
    ASSERT_EQ(d.levels.size(), 2u);
    // Still 100 and not 7: the first row for a level is kept.
    EXPECT_EQ(d.FindByLevel(1)->costs, 100);
    EXPECT_EQ(d.FindByLevel(3), nullptr);
    EXPECT_EQ(d.GetCosts(2), (Currency::DataObjects::CurrencyAmount{1, 400}));
    // A missing row keeps the currency and sets only the amount to 0.
    EXPECT_EQ(d.GetCosts(3), (Currency::DataObjects::CurrencyAmount{1, 0}));
    // 2 per minute for 90 seconds: 2 * 90 / 60 = 3, in the finishing currency 3 rather than the
    // build currency 1.
    EXPECT_EQ(d.GetFinishCosts(1, 90), (Currency::DataObjects::CurrencyAmount{3, 3.0}));
    EXPECT_EQ(d.GetFinishCosts(3, 90).amount, std::numeric_limits<double>::max());
    EXPECT_EQ(d.GetAccelerationDurationByLevel(1), 600);
    // Level 42 has no row, yet the answer is the same because the acceleration time does not
    // depend on the table.
    EXPECT_EQ(d.GetAccelerationDurationByLevel(42), 600);
    // Durations are cut toward zero to whole seconds.
    EXPECT_EQ(d.GetUpgradeDurationByLevel(1), 900);
    // -5.5 becomes -5, where rounding down would give -6.
    EXPECT_EQ(d.GetUpgradeDurationByLevel(2), -5);
    // Has to run before the row for level 3 is added below, as it checks the answer without one.
    EXPECT_EQ(d.GetUpgradeDurationByLevel(3), 0);
    d.Add({3, 0, 0, 1e20f});  // far beyond the clock's range: held at its end instead of overflowing
    EXPECT_EQ(d.GetUpgradeDurationByLevel(3), std::numeric_limits<std::int32_t>::max());
    d.Clear();
    EXPECT_TRUE(d.levels.empty());
}

// The game's own base zone, as authored in content/.
TEST(BaseZoneContent, ZoneOneIsTheBaseZoneWithItsFourBuildingsAndTablesForEveryLevelTheyReach) {
    // The asset store is shared static state that other tests fill too, so it is emptied before
    // the real content is loaded.
    Engine::Assets::Clear();
    // Set up ahead of the loading so that errors from there also reach the check at the end of the
    // test.
    Engine::LogCapture log;
    const auto* zones = Engine::Assets::GetDefinition<Zone::DataObjects::ZoneDefinitions>("zones");
    ASSERT_NE(zones, nullptr);
    const auto* base = dynamic_cast<const BaseZoneDefinition*>(zones->FindById(1));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->name, "zone_1_name");
    EXPECT_TRUE(base->unlocked);
    // Pins the ids and their order; adding, removing or reordering buildings in the zone's
    // template needs a change here.
    EXPECT_EQ(base->GetBaseBuildingIds(), (std::vector<std::int32_t>{1101, 1102, 1103, 1104}));

    const auto* definitions = Engine::Assets::GetDefinition<BaseBuildingDefinitions>("basezone/buildings");
    ASSERT_NE(definitions, nullptr);
    // Collected in the loop below and used afterwards to check which building each research names.
    std::set<std::int32_t> buildingIds;
    for (const auto& building : base->GetBaseBuildingComponents()) {
        buildingIds.insert(building->baseBuildingId);
        const BaseBuildingDefinition* d = definitions->FindByType(building->baseBuildingType);
        // ASSERT rather than EXPECT, because the next statements dereference the pointer.
        ASSERT_NE(d, nullptr) << building->baseBuildingId;
        ASSERT_FALSE(d->levels.empty());
        for (std::size_t i = 0; i < d->levels.size(); ++i) {
            // Row i must be level i + 1, so the table starts at 1 and has neither gaps nor
            // repeats.
            EXPECT_EQ(d->levels[i].level, static_cast<std::int32_t>(i + 1)) << d->name;
            EXPECT_GT(d->levels[i].costs, 0) << d->name;
            EXPECT_GT(d->levels[i].duration, 0) << d->name;
        }
    }

    // Every research is gated by a building of the base zone; the monuments name researches 1 to 3.
    const auto* research =
        Engine::Assets::GetDefinition<Research::DataObjects::ResearchDefinitions>("basezone/research");
    ASSERT_NE(research, nullptr);
    for (const int id : {1, 2, 3}) {
        const auto* r = research->FindByResearchId(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_TRUE(buildingIds.count(r->baseBuildingId)) << id;
        // Each of these researches needs at least a first level.
        ASSERT_NE(r->FindByLevel(1), nullptr) << id;
    }

    // The scout tower's bee has a row for every level the tower can be built to.
    const auto* bees = Engine::Assets::GetDefinition<Exploration::DataObjects::ExplorationBeeDefinitions>(
        "basezone/explorationbees");
    ASSERT_NE(bees, nullptr);
    ASSERT_FALSE(bees->items.empty());
    // Only the first bee in the list is compared with the tower's table.
    const auto& bee = bees->items.front();
    for (const auto& building : base->GetBaseBuildingComponents()) {
        // The cast picks out scout towers by component type, so the check does not depend on a
        // particular building id or type number.
        if (dynamic_cast<const Components::ScoutTowerBuildingComponent*>(building.get()) == nullptr)
            continue;
        // The lookup is dereferenced without a test because the first loop has already asserted a
        // definition for each building of this zone.
        for (const auto& row : definitions->FindByType(building->baseBuildingType)->levels)
            EXPECT_NE(bee.FindByLevel(row.level), nullptr) << row.level;
    }

    // The template builds without a content problem.
    Engine::World world;
    // Unlike the checks above, this creates real game objects, so problems that the definition's
    // own template reading discards can show up in the log.
    Engine::GameObject* zone = Engine::Instantiate(world, *base->zonePrefab.Get());
    ASSERT_NE(zone, nullptr);
    // GetComponent is called on the instantiated root, so here the template's root itself must
    // carry the zone component, unlike "Camp" above, where it sits on a child.
    EXPECT_NE(zone->GetComponent<Components::BaseZoneComponent>(), nullptr);
    // The count matches the four ids read from the template without building it.
    EXPECT_EQ(zone->GetComponentsInChildren<Components::BaseBuildingComponent>().size(), 4u);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Modules::Game::BaseZone::DataObjects
