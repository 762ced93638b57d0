/*
 * Tests a worker zone built from JSON templates written to temporary content, with real zone,
 * worker and resource managers around it. The fixture seeds the saved records of zone 2 before any
 * zone exists; Show then builds the zone, sets its id and steps the world once so that it starts.
 * The tests check what appears, raise manager events by hand, and look at lookups, bounds,
 * unsubscribing, the B key and floating delivery amounts.
 */
#include "game/workerzone/components/WorkerZoneComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/testing/TempContent.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/particles/ParticleNumber.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/ResourceComponent.h"
#include "game/workerzone/components/SpawnPointComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerComponent.h"
#include "game/workerzone/components/WorkerZoneCameraComponent.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

using DataObjects::WorkerZoneDefinition;

// Ids come in hierarchy order, which for spawned workers is the order they were spawned in, so the
// tests can compare whole lists.
std::vector<std::int32_t> WorkerIds(const WorkerZoneComponent& zone) {
    std::vector<std::int32_t> ids;
    for (const WorkerComponent* w : zone.FindWorkers()) ids.push_back(w->workerId);
    return ids;
}

// Zone 2 as shown: a meadow whose base stands at (3, 4), with two saved workers that have a definition,
// one whose type has none, and two field resources.
class WorkerZoneComponentTest : public ::testing::Test {
protected:
    // Prepares templates, definitions, managers and records, but shows no zone. Tests can
    // therefore change the world or the content before they call Show.
    WorkerZoneComponentTest() {
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Fields", "children": [
                  { "name": "G1", "position": [-8, 2], "components": [ { "type": "GeneratorComponent", "generatorId": 2102 } ] },
                  { "name": "Hive", "position": [3, 4], "components": [ { "type": "BaseComponent", "baseId": 2001 } ] },
                  { "name": "G2", "position": [8, 2], "components": [ { "type": "GeneratorComponent", "generatorId": 2101 } ] } ] },
              { "name": "Hive2", "position": [-20, -20], "components": [ { "type": "BaseComponent", "baseId": 2002 } ] },
              { "name": "S1", "components": [ { "type": "StorageComponent", "storageId": 2201 } ] },
              { "name": "P1", "components": [ { "type": "SpawnPointComponent", "radius": 3 } ] } ] })");
        // The bee and the pickup are stored at (40, 40, 7), far from the base and off the z = 0
        // plane, so a spawn that failed to set the position would be noticed.
        content.Write("templates/zones/bee.json", R"({ "name": "Bee", "position": [40, 40, 7],
            "components": [ { "type": "WorkerComponent" } ] })");
        content.Write("templates/zones/pickup.json", R"({ "name": "Pickup", "position": [40, 40, 7],
            "components": [ { "type": "ResourceComponent" } ] })");

        auto meadow = std::make_shared<WorkerZoneDefinition>();
        meadow->zoneId = 2;
        meadow->zonePrefab = Engine::AssetRef<Engine::Template>("zones/meadow");
        meadow->resourcePrefab = Engine::AssetRef<Engine::Template>("zones/pickup");
        definition = meadow.get();
        // Stored under the base type ZoneDefinition, the type by which the list of zone
        // definitions below refers to its entries.
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2", meadow);
        Zone::DataObjects::ZoneDefinitions zones;
        zones.zoneDefinitions.emplace_back("zone2");
        Engine::Assets::SetDefinition("zones", zones);
        DataObjects::WorkerDefinitions workers;
        // Only type 2 gets a definition, which makes a worker of type 99 one that cannot be
        // spawned.
        workers.workerDefinitions.resize(1);
        workers.workerDefinitions[0].workerType = 2;
        workers.workerDefinitions[0].workerPrefab = Engine::AssetRef<Engine::Template>("zones/bee");
        Engine::Assets::SetDefinition("workers", workers);

        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<Managers::WorkerZoneManager>("WorkerZones");
        workerManager = &game.AddService<Managers::WorkerManager>("Workers", [](auto& m) {
            m.workerDefinitions = Engine::AssetRef<DataObjects::WorkerDefinitions>("workers");
        });
        resourceManager = &game.AddService<Managers::ResourceManager>("FieldResources");

        // The tests keep this pointer and add records through it later, so they change the very
        // data the managers look up.
        record = workerZones->FindWorkZoneDataById(2);
        // Workers 1 and 3 are of type 2 and appear; worker 4 below has a record but must not.
        record->workers.Add({1, 0, 2, 12.5});
        record->workers.Add({3, 0, 2, 0});
        record->workers.Add({4, 0, 99, 0});  // a type without a definition
        record->resources.Add({1, 1, {10, -2}});
        record->resources.Add({2, 1, {-5, 6}});
        // The field-resource manager refills zones on its own; these tests count only what they add.
        record->resources.timeNextSpawn = std::numeric_limits<std::int32_t>::max();
    }

    // The id has to be set between building and stepping: the step is what starts the zone, and
    // starting looks up the saved records by that id. With the id missing, no worker or resource
    // would appear.
    WorkerZoneComponent& Show() {
        Engine::GameObject* root = Engine::Instantiate(game.world, "zones/meadow");
        auto* zone = root->GetComponent<WorkerZoneComponent>();
        zone->SetZoneId(definition->zoneId);  // what the game mode does right after building it
        game.world.Step(0.02f);
        return *zone;
    }

    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    const WorkerZoneDefinition* definition = nullptr;
    Managers::WorkerZoneManager* workerZones = nullptr;
    Managers::WorkerManager* workerManager = nullptr;
    Managers::ResourceManager* resourceManager = nullptr;
    DataObjects::WorkerZoneData* record = nullptr;
};

TEST_F(WorkerZoneComponentTest, StartingBringsBackTheSavedWorkersAroundTheBaseAndTheResourcesWhereTheyLay) {
    WorkerZoneComponent& zone = Show();
    // Worker 4 is missing because its type has no definition. The check is an ASSERT because the
    // loop below would pass without checking anything if no worker had appeared.
    ASSERT_EQ(WorkerIds(zone), (std::vector<std::int32_t>{1, 3}));
    for (const WorkerComponent* worker : zone.FindWorkers()) {
        SCOPED_TRACE(worker->workerId);
        EXPECT_EQ(worker->zoneId, 2);
        EXPECT_EQ(worker->gameObject().parent(), &zone.gameObject());
        // The angle is random, so only the distance from the base at (3, 4) can be checked. The
        // tolerance covers the rounding of sine and cosine.
        EXPECT_NEAR(Engine::Vec2::Distance(worker->position(), {3, 4}), 5, 1e-4);
        // The bee's template has z 7, so 0 shows that the spawn replaced it.
        EXPECT_EQ(worker->transform().position().z, 0);
    }

    const std::vector<ResourceComponent*> resources = zone.FindResources();
    // Stops the test before the indexing below if a resource is missing.
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0]->resourceId, 1);
    EXPECT_EQ(resources[0]->zoneId, 2);
    EXPECT_EQ(resources[0]->transform().position(), (Engine::Vec3{10, -2, 0}));
    EXPECT_EQ(resources[1]->resourceId, 2);
    EXPECT_EQ(resources[1]->transform().position(), (Engine::Vec3{-5, 6, 0}));
    EXPECT_EQ(zone.FindResourceById(2), resources[1]);
    EXPECT_EQ(zone.FindWorkerById(3)->workerId, 3);
    EXPECT_EQ(zone.FindWorkerById(4), nullptr);
}

TEST_F(WorkerZoneComponentTest, OnlyAnnouncementsForThisZoneWithARecordMakeSomethingAppear) {
    WorkerZoneComponent& zone = Show();
    // Worker 5 gets its record in zone 2 first. The event for zone 3 must then be turned down for
    // its zone alone, not for want of a record.
    record->workers.Add({5, 0, 2, 0});
    workerManager->onSpawnWorker.Raise({3, 5});   // another zone's worker
    workerManager->onSpawnWorker.Raise({2, 77});  // no record
    EXPECT_EQ(WorkerIds(zone), (std::vector<std::int32_t>{1, 3}));
    // The same worker announced for this zone does appear, after the saved ones.
    workerManager->onSpawnWorker.Raise({2, 5});
    EXPECT_EQ(WorkerIds(zone), (std::vector<std::int32_t>{1, 3, 5}));

    // The same scheme for resources: number 3 has a record but is first announced for another
    // zone, and number 9 is announced for this zone without a record.
    record->resources.Add({3, 1, {1, 1}});
    resourceManager->onSpawnResource.Raise({3, 3});
    resourceManager->onSpawnResource.Raise({2, 9});
    EXPECT_EQ(zone.FindResources().size(), 2u);
    resourceManager->onSpawnResource.Raise({2, 3});
    ASSERT_NE(zone.FindResourceById(3), nullptr);
    EXPECT_EQ(zone.FindResourceById(3)->position(), (Engine::Vec2{1, 1}));
}

TEST_F(WorkerZoneComponentTest, BuildingsAreFoundBelowTheZoneInHierarchyOrder) {
    WorkerZoneComponent& zone = Show();
    const auto generators = zone.FindGenerators();
    ASSERT_EQ(generators.size(), 2u);
    // The template places 2102 before 2101, so this order can come only from the hierarchy and not
    // from sorting by id.
    EXPECT_EQ(generators[0]->generatorId, 2102);
    EXPECT_EQ(generators[1]->generatorId, 2101);
    EXPECT_EQ(zone.FindGeneratorById(2101), generators[1]);
    // 2201 is the id of the storage; a lookup looks only among components of its own kind.
    EXPECT_EQ(zone.FindGeneratorById(2201), nullptr);
    EXPECT_EQ(zone.FindStorageById(2201)->storageId, 2201);
    EXPECT_EQ(zone.FindStorages().size(), 1u);
    EXPECT_EQ(zone.FindSpawnPoints().size(), 1u);
    EXPECT_EQ(zone.FindBases().size(), 2u);
    // The first base in hierarchy order, not the first child of the zone.
    EXPECT_EQ(zone.FindBase()->baseId, 2001);
    EXPECT_EQ(zone.GetBasePosition(), (Engine::Vec2{3, 4}));

    // FindBases returns a list of its own, so destroying the bases while going through it does not
    // disturb the loop.
    for (BaseComponent* base : zone.FindBases()) game.world.Destroy(base->gameObject());
    game.world.FlushDestroyed();
    // FindBase has already found and kept a base above, so this also checks that a kept base is
    // given up once it is destroyed.
    EXPECT_EQ(zone.FindBase(), nullptr);
    EXPECT_EQ(zone.GetBasePosition(), (Engine::Vec2{0, 0}));
}

TEST_F(WorkerZoneComponentTest, TheZoneSpansItsTileGroup) {
    Engine::Sprite tile;  // 2 x 1 units, pivot in the middle
    tile.name = "zone_tile";
    // 200 x 100 pixels make 2 x 1 units, so 100 pixels are one unit.
    tile.width = 200;
    tile.height = 100;
    Engine::Assets::AddSprite(tile);
    content.Write("templates/zones/tiled.json", R"({ "name": "Tiled",
        "components": [ { "type": "WorkerZoneComponent" }, { "type": "TileGroupComponent" } ],
        "children": [
          { "name": "T1", "components": [ { "type": "SpriteRenderer", "sprite": "zone_tile" }, { "type": "TileComponent" } ] },
          { "name": "Row", "position": [4, -3], "children": [
              { "name": "T2", "components": [ { "type": "SpriteRenderer", "sprite": "zone_tile" },
                                              { "type": "TileComponent", "row": 1 } ] } ] } ] })");
    auto* tiled = Engine::Instantiate(game.world, "zones/tiled")->GetComponent<WorkerZoneComponent>();
    // T1 at the origin covers x -1 to 1 and y -0.5 to 0.5; T2 at (4, -3) covers x 3 to 5 and y
    // -3.5 to -2.5. Together they span x -1 to 5 and y -3.5 to 0.5, a corner at (-1, -3.5) with
    // width 6 and height 4.
    EXPECT_EQ(tiled->bounds(), (Engine::Rect{-1, -3.5f, 6, 4}));
    EXPECT_EQ(Show().bounds(), Engine::Rect{});  // no tile group
}

// Checks the listener counts before and after, then raises an event to see that nothing reacts.
TEST_F(WorkerZoneComponentTest, ADestroyedZoneNoLongerListens) {
    WorkerZoneComponent& zone = Show();
    EXPECT_EQ(workerManager->onSpawnWorker.Count(), 1u);
    EXPECT_EQ(resourceManager->onSpawnResource.Count(), 1u);
    game.world.Destroy(zone.gameObject());
    // Destroy alone does not finish the removal; the counts are read after the flush.
    game.world.FlushDestroyed();
    EXPECT_EQ(workerManager->onSpawnWorker.Count(), 0u);
    EXPECT_EQ(resourceManager->onSpawnResource.Count(), 0u);
    // Worker 1 has a record and a definition, so a listener still in place would spawn it.
    workerManager->onSpawnWorker.Raise({2, 1});
    EXPECT_TRUE(game.world.FindObjectsOfType<WorkerComponent>().empty());
}

// The camera is made before the zone is shown and must stay still until the key is pressed, so the
// movement can be put down to the key.
TEST_F(WorkerZoneComponentTest, TheBKeySendsTheZoneCameraToTheBase) {
    auto& cameraObject = game.world.CreateObject("ZoneCamera");
    cameraObject.AddComponent<Engine::Camera>();
    auto& camera = cameraObject.AddComponent<WorkerZoneCameraComponent>();
    Show();
    EXPECT_FALSE(camera.IsMoving());
    // The key is injected before the step because the zone reads it in its update.
    game.world.System<Engine::Input>().InjectKey(Engine::Key::B, true);
    game.world.Step(0.02f);
    EXPECT_TRUE(camera.IsMoving());
}

// A delivery floats its amount over the bee only when the bee is below this zone and the zone has its pool.
TEST_F(WorkerZoneComponentTest, ADeliveryOfOneOfItsBeesFloatsOverTheBee) {
    // The amounts in this test are in currency 1, so it is defined here and a currency manager is
    // added; the fixture has neither.
    Currency::DataObjects::CurrencyDefinitions currencies;
    currencies.items = {{1, "Honey", {}, 0, -1}};
    Engine::Assets::SetDefinition("currencies", currencies);
    game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
        m.currencyDefinitions = Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
    });
    content.Write("templates/amount.json", R"({ "name": "Amount",
        "components": [ { "type": "SpriteRenderer" },
                        { "type": "CurrencyAmountParticle", "spriteRenderer": ".", "textAmount": "Text" } ],
        "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] })");
    // Builds on the meadow template and adds only the pool and the reference to it, so the base
    // and the saved bees are the same as in the other tests.
    content.Write("templates/zones/meadow_with_amounts.json", R"({ "template": "zones/meadow",
        "components": [ { "type": "WorkerZoneComponent", "particleSystem": "Amounts" } ],
        "children": [ { "name": "Amounts", "components": [
            { "type": "CurrencyAmountParticleSystem", "particleTemplate": "amount" } ] } ] })");
    // Counts only particles that are fading, so that idle ones are left out. The world is searched
    // anew on each call.
    const auto floating = [this] {
        std::vector<const Particles::CurrencyAmountParticle*> shown;
        for (const auto* p : game.world.FindObjectsOfType<Particles::CurrencyAmountParticle>())
            if (p->isFading())
                shown.push_back(p);
        return shown;
    };

    WorkerZoneComponent& plain = Show();  // no pool: deliveries show nothing
    // Bee 1 does exist in this zone, so nothing can float only because the zone has no pool.
    workerManager->onUnloadWorker.Raise({1, 2001, {1, 12.5}});
    EXPECT_TRUE(floating().empty());
    // The first zone goes before the second is built, since both would listen to the same manager
    // and hold bees with the same ids.
    game.world.Destroy(plain.gameObject());
    game.world.FlushDestroyed();

    auto* zone =
        Engine::Instantiate(game.world, "zones/meadow_with_amounts")->GetComponent<WorkerZoneComponent>();
    // Show builds the plain meadow, so its steps are repeated here for the other template, in the
    // same order.
    zone->SetZoneId(2);
    game.world.Step(0.02f);
    ASSERT_EQ(WorkerIds(*zone), (std::vector<std::int32_t>{1, 3}));
    workerManager->onUnloadWorker.Raise({77, 2001, {1, 12.5}});  // not a bee of this zone
    EXPECT_TRUE(floating().empty());
    workerManager->onUnloadWorker.Raise({3, 2001, {1, 12.5}});
    // One event gives exactly one particle, and it must be at bee 3, the one named in the event,
    // and not at bee 1.
    ASSERT_EQ(floating().size(), 1u);
    EXPECT_EQ(floating()[0]->position(), zone->FindWorkerById(3)->position());
    EXPECT_EQ(floating()[0]->textAmount.Get()->text, "12.5 ");
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
