/*
 * Checks how worker zones are loaded and how their buildings are read, in three steps. The first
 * test parses small zone documents written to temporary content, and the fixture tests read
 * buildings from handmade templates, with and without the zone component on the root. The last
 * test walks the game's authored zones and checks that the ids and types they name fit together
 * across the building, worker, queen and booster tables.
 */
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/testing/TempContent.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/MonumentComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/dataobjects/BaseDefinition.h"
#include "game/workerzone/dataobjects/BoosterDefinition.h"
#include "game/workerzone/dataobjects/BuildingDefinitions.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/MonumentDefinition.h"
#include "game/workerzone/dataobjects/QueenDefinition.h"
#include "game/workerzone/dataobjects/StorageDefinition.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects {
namespace {

using Zone::DataObjects::ZoneDefinition;

// Loads through the base type ZoneDefinition, as the zone list does, and relies on the registered
// kind to create the derived object.
TEST(WorkerZoneDefinition, AZoneDocumentOfTheWorkerKindLoadsAsAWorkerZone) {
    Engine::Testing::TempContent content;
    content.Write("definitions/zones/meadow.json", R"({
        "type": "WorkerZoneDefinition", "zoneId": 2, "name": "zone_2_name", "unlocked": true,
        "requiredResources": [ { "resourceId": 1, "amount": 20 } ], "zonePrefab": "zones/meadow",
        "currencyId": 1, "workerType": 2, "queenType": 3, "boosterType": 4, "maxWorkers": 6,
        "moodSpeedBonus": 0.5, "resourceLimit": 8, "resourcePrefab": "zones/pickup" })");
    // Has no "type", so it must load as a plain zone.
    content.Write("definitions/zones/city.json", R"({ "zoneId": 1, "name": "zone_1_name" })");

    const ZoneDefinition* meadow = Engine::AssetRef<ZoneDefinition>("zones/meadow").Get();
    // The cast succeeds only if the loader really built a WorkerZoneDefinition, which the ASSERT
    // needs before the fields are read.
    const auto* worker = dynamic_cast<const WorkerZoneDefinition*>(meadow);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->zoneId, 2);
    EXPECT_EQ(worker->name, "zone_2_name");
    EXPECT_TRUE(worker->unlocked);
    // Stops the test on a wrong size, since the next line indexes the first element.
    ASSERT_EQ(worker->requiredResources.size(), 1u);
    EXPECT_EQ(worker->requiredResources[0].amount, 20);
    EXPECT_EQ(worker->zonePrefab.name, "zones/meadow");
    EXPECT_EQ(worker->currencyId, 1);
    EXPECT_EQ(worker->workerType, 2);
    EXPECT_EQ(worker->queenType, 3);
    EXPECT_EQ(worker->boosterType, 4);
    EXPECT_EQ(worker->maxWorkers, 6);
    // 0.5 and the 0.25 below have exact binary forms, so plain equality is enough for these
    // fields.
    EXPECT_EQ(worker->moodSpeedBonus, 0.5f);
    EXPECT_EQ(worker->resourceLimit, 8);
    EXPECT_EQ(worker->resourcePrefab.name, "zones/pickup");
    // What the document leaves out keeps its default.
    EXPECT_EQ(worker->moodBase, 100);
    EXPECT_EQ(worker->moodWorkerExponent, 2);
    EXPECT_EQ(worker->moodLevelExponent, 2);
    EXPECT_EQ(worker->moodIdleIncomeBonus, 0.25);
    EXPECT_EQ(worker->resourceSpawnInterval, 10);

    const ZoneDefinition* city = Engine::AssetRef<ZoneDefinition>("zones/city").Get();
    // Checked first because a dynamic_cast of null is also null, which would let the next line
    // pass for a zone that failed to load.
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(dynamic_cast<const WorkerZoneDefinition*>(city), nullptr);
}

// Supplies two templates: "meadow", a proper worker zone with nested buildings, and "loose", whose
// zone component sits one level too deep.
class WorkerZoneTemplateTest : public ::testing::Test {
protected:
    WorkerZoneTemplateTest() {
        // Buildings at every depth; hierarchy order is depth first, in child order.
        content.Write("templates/zones/meadow.json", R"({
            "name": "Meadow", "components": [ { "type": "WorkerZoneComponent", "tileSize": 12 } ],
            "children": [
              { "name": "West", "children": [
                  { "name": "G1", "components": [ { "type": "GeneratorComponent", "generatorId": 2102,
                                                    "generatorType": 211, "initialLevel": 1 } ] },
                  { "name": "Deep", "children": [
                      { "name": "G2", "components": [ { "type": "GeneratorComponent", "generatorId": 2105 } ] } ] },
                  { "name": "S1", "components": [ { "type": "StorageComponent", "storageId": 2202,
                                                    "storageType": 221 } ] } ] },
              { "name": "Hive", "components": [ { "type": "BaseComponent", "baseId": 2001, "baseType": 231 } ] },
              { "name": "G3", "active": false,
                "components": [ { "type": "GeneratorComponent", "generatorId": 2101 } ] },
              { "name": "S2", "components": [ { "type": "StorageComponent", "storageId": 2201 } ] },
              { "name": "M1", "components": [ { "type": "MonumentComponent", "monumentId": 2301,
                                                "monumentType": 241, "initialLevel": 2 } ] } ] })");
        // The zone component must sit on the root; one further down does not make a worker zone.
        content.Write("templates/zones/loose.json", R"({ "name": "Loose", "children": [
            { "name": "Zone", "components": [ { "type": "WorkerZoneComponent" } ],
              "children": [ { "name": "G", "components": [ { "type": "GeneratorComponent", "generatorId": 9 } ] } ] } ] })");
    }

    // Builds a definition in memory with nothing but its template set, since the building getters
    // depend on no other field.
    static WorkerZoneDefinition Zone(const std::string& prefab) {
        WorkerZoneDefinition d;
        d.zonePrefab = Engine::AssetRef<Engine::Template>(prefab);
        return d;
    }

    Engine::Testing::TempContent content;
};

TEST_F(WorkerZoneTemplateTest, BuildingsAreReadFromTheTemplateInHierarchyOrder) {
    const WorkerZoneDefinition meadow = Zone("zones/meadow");
    const auto zone = meadow.GetWorkerZoneComponent();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tileSize, 12);

    // West comes first with 2102, then 2105 from the deeper child, and 2101 follows although it is
    // the smallest id, so the list is not sorted. G3 is inactive in the template and is still
    // listed.
    EXPECT_EQ(meadow.GetGeneratorIds(), (std::vector<std::int32_t>{2102, 2105, 2101}));
    // S1 lies under West, ahead of S2 at the top level, so 2202 precedes 2201.
    EXPECT_EQ(meadow.GetStorageIds(), (std::vector<std::int32_t>{2202, 2201}));
    EXPECT_EQ(meadow.GetBaseIds(), (std::vector<std::int32_t>{2001}));
    EXPECT_EQ(meadow.GetMonumentIds(), (std::vector<std::int32_t>{2301}));
    EXPECT_EQ(meadow.GetMaxGenerators(), 3);
    EXPECT_EQ(meadow.GetMaxStorages(), 2);

    // The authored fields the managers create records from.
    const auto generators = meadow.GetGeneratorComponents();
    EXPECT_EQ(generators[0]->generatorType, 211);
    EXPECT_EQ(generators[0]->initialLevel, 1);
    // G2 gives no level, and a generator then starts at 0, unlike a base, which starts at 1.
    EXPECT_EQ(generators[1]->initialLevel, 0);
    const auto bases = meadow.GetBaseComponents();
    EXPECT_EQ(bases[0]->baseType, 231);
    EXPECT_EQ(bases[0]->initialLevel, 1);  // the default
    EXPECT_EQ(meadow.GetStorageComponents()[0]->storageType, 221);
    EXPECT_EQ(meadow.GetMonumentComponents()[0]->initialLevel, 2);
}

// Covers a zone component placed below the root and a template that does not exist. Both must end
// in empty lists and zero counts, without a crash, because ReadBuildings returns before it touches
// the template.
TEST_F(WorkerZoneTemplateTest, WithoutAWorkerZoneOnTheRootAZoneHasNoBuildings) {
    Engine::LogCapture log;  // the missing template is reported
    for (const char* prefab : {"zones/loose", "zones/missing", ""}) {
        // Adds the template name to a failure message, as the loop runs the same checks for each
        // one.
        SCOPED_TRACE(prefab);
        const WorkerZoneDefinition d = Zone(prefab);
        EXPECT_EQ(d.GetWorkerZoneComponent(), nullptr);
        EXPECT_TRUE(d.GetGeneratorIds().empty());
        EXPECT_TRUE(d.GetGeneratorComponents().empty());
        EXPECT_TRUE(d.GetBaseIds().empty());
        EXPECT_EQ(d.GetMaxGenerators(), 0);
        EXPECT_EQ(d.GetMaxStorages(), 0);
    }
}

// The game's own worker zones, as authored in content/.
class AuthoredWorkerZonesTest : public ::testing::Test {
protected:
    // Clears the assets before and after, so definitions from the temporary content of other tests
    // and the authored ones here do not mix.
    AuthoredWorkerZonesTest() { Engine::Assets::Clear(); }
    ~AuthoredWorkerZonesTest() override { Engine::Assets::Clear(); }
};

// Cross-checks the authored tables, where a wrong id or type would otherwise show up as a missing
// building or a refused payment in play.
TEST_F(AuthoredWorkerZonesTest, EveryWorkerZoneReadsCleanlyAndNamesDefinitionsOfItsOwnCurrency) {
    // Must exist before the first asset is requested, so that errors from loading the tables reach
    // the final check too.
    Engine::LogCapture log;
    const auto* zones = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones").Get();
    const auto* buildings = Engine::AssetRef<BuildingDefinitions>("workerzones/buildings").Get();
    const auto* workers = Engine::AssetRef<WorkerDefinitions>("workerzones/workers").Get();
    const auto* queens = Engine::AssetRef<QueenDefinitions>("workerzones/queens").Get();
    const auto* boosters = Engine::AssetRef<BoosterDefinitions>("workerzones/boosters").Get();
    // The tables are dereferenced below, so a missing one ends the test, printing the content root
    // to show where it looked.
    ASSERT_TRUE(zones && buildings && workers && queens && boosters) << Engine::Content::Root();

    std::vector<std::int32_t> workerZoneIds;
    // Declared outside the zone loop and shared by the four building kinds, so an id must be
    // unique across zones and kinds. A storage's zone is found from its id alone, which a repeated
    // id would make ambiguous.
    std::set<std::int32_t> buildingIds;
    for (const ZoneDefinition* zone : zones->All()) {
        const auto* d = dynamic_cast<const WorkerZoneDefinition*>(zone);
        // Zones of other kinds are passed over; the id list checked at the end shows that the
        // worker zones were not skipped as well.
        if (d == nullptr)
            continue;
        SCOPED_TRACE(d->zoneId);
        workerZoneIds.push_back(d->zoneId);
        // Without this component the building getters return empty lists and the loops below would
        // check nothing. It also proves that the template loaded, which the Instantiate call
        // relies on.
        ASSERT_NE(d->GetWorkerZoneComponent(), nullptr);
        // Building the zone reads every authored field; a field of the wrong type is logged as an error.
        Engine::World world;
        EXPECT_NE(Engine::Instantiate(world, *d->zonePrefab.Get()), nullptr);
        EXPECT_NE(d->resourcePrefab.Get(), nullptr);
        ASSERT_EQ(d->GetBaseIds().size(), 1u);  // workers fly around the first base

        // True when the type was found and its upgrades are priced in the zone's own currency. The
        // null test comes first, so an unknown type fails the expectation instead of crashing.
        const auto same = [&](const BuildingDefinition* b) {
            return b != nullptr && b->currencyIdCosts == d->currencyId;
        };
        for (const auto& g : d->GetGeneratorComponents()) {
            // insert returns false in second when the id is already in the set, so a duplicate
            // fails here and its id is printed.
            EXPECT_TRUE(buildingIds.insert(g->generatorId).second) << g->generatorId;
            EXPECT_TRUE(same(buildings->FindByType<GeneratorDefinition>(g->generatorType)))
                << g->generatorType;
        }
        for (const auto& s : d->GetStorageComponents()) {
            EXPECT_TRUE(buildingIds.insert(s->storageId).second) << s->storageId;
            EXPECT_TRUE(same(buildings->FindByType<StorageDefinition>(s->storageType))) << s->storageType;
        }
        for (const auto& b : d->GetBaseComponents()) {
            EXPECT_TRUE(buildingIds.insert(b->baseId).second) << b->baseId;
            EXPECT_TRUE(same(buildings->FindByType<BaseDefinition>(b->baseType))) << b->baseType;
        }
        for (const auto& m : d->GetMonumentComponents()) {
            EXPECT_TRUE(buildingIds.insert(m->monumentId).second) << m->monumentId;
            EXPECT_TRUE(same(buildings->FindByType<MonumentDefinition>(m->monumentType))) << m->monumentType;
        }

        // Deliveries are accepted by the storages only in the zone's currency.
        const WorkerDefinition* worker = workers->FindByType(d->workerType);
        ASSERT_NE(worker, nullptr);
        EXPECT_EQ(worker->currencyId, d->currencyId);
        EXPECT_NE(worker->workerPrefab.Get(), nullptr);
        // The row at index n prices the worker bought while the zone has n. A zone with maxWorkers
        // 6 buys with 0 to 5 workers and so needs six rows; with five, the sixth worker would cost
        // kUnaffordable.
        EXPECT_LE(d->maxWorkers, static_cast<std::int32_t>(worker->costs.size()));
        const QueenDefinition* queen = queens->FindByType(d->queenType);
        ASSERT_NE(queen, nullptr);
        // GetMaxLevel is 0 for an empty table, so this asks for authored queen levels.
        EXPECT_GT(queen->GetMaxLevel(), 0);
        EXPECT_NE(boosters->FindByType(d->boosterType), nullptr);
    }
    // Pins both the set of worker zones and their order in the zone list, so adding a worker zone
    // means extending this list.
    EXPECT_EQ(workerZoneIds, (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(dynamic_cast<const WorkerZoneDefinition*>(zones->FindById(1)), nullptr);  // the base zone
    // Comes last, after the zones have been built, to catch errors logged by any step above. The
    // message is evaluated only on failure, when the list has a first entry for front() to return.
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty())
        << log.Messages(Engine::LogLevel::Error).front();
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::DataObjects
