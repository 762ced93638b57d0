#include "game/workerzone/managers/ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/UnixClock.h"
#include "engine/data/Content.h"
#include "engine/testing/TempContent.h"
#include "framework/utilities/ListHelper.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/components/SpawnPointComponent.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::ResourceData;
using DataObjects::WorkerZoneDefinition;

// Zone 2 (honey, limit 5, interval 10) has six spawn points on a line: A at 0, B at 10, C at 20, D at 30,
// E at 100 and F at 200, each of radius 1, the far ones first in the template. Zone 3 has no spawn point,
// zone 4's template no worker-zone component. Zone 1 is the base zone.
class FieldResourceManagerTest : public ::testing::Test {
protected:
    FieldResourceManagerTest() {
        Engine::UnixClock::Set(5000);
        Engine::Random::Shared().Seed(7);
        Framework::Utilities::ListHelper::rng().Seed(11);
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [ { "name": "SpawnPoints", "children": [
              { "name": "E", "position": [100, 0], "components": [ { "type": "SpawnPointComponent", "radius": 1 } ] },
              { "name": "F", "position": [200, 0], "components": [ { "type": "SpawnPointComponent", "radius": 1 } ] },
              { "name": "A", "position": [0, 0], "components": [ { "type": "SpawnPointComponent", "radius": 1 } ] },
              { "name": "B", "position": [10, 0], "components": [ { "type": "SpawnPointComponent", "radius": 1 } ] },
              { "name": "C", "position": [20, 0], "components": [ { "type": "SpawnPointComponent", "radius": 1 } ] },
              { "name": "D", "position": [30, 0], "components": [ { "type": "SpawnPointComponent", "radius": 1 } ] } ] } ] })");
        content.Write("templates/zones/barren.json", R"({ "name": "Barren",
            "components": [ { "type": "WorkerZoneComponent" } ] })");
        content.Write("templates/zones/bare.json", R"({ "name": "Bare", "children": [
            { "name": "P", "components": [ { "type": "SpawnPointComponent" } ] } ] })");

        auto base = std::make_shared<Zone::DataObjects::ZoneDefinition>();
        base->zoneId = 1;
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone1", base);
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2",
                                                                         WorkerZone(2, 1, "zones/meadow"));
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone3",
                                                                         WorkerZone(3, 3, "zones/barren"));
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone4",
                                                                         WorkerZone(4, 4, "zones/bare"));
        Zone::DataObjects::ZoneDefinitions zones;
        for (const char* name : {"zone1", "zone2", "zone3", "zone4"})
            zones.zoneDefinitions.emplace_back(name);
        Engine::Assets::SetDefinition("zones", zones);
    }
    ~FieldResourceManagerTest() override { Engine::UnixClock::Release(); }

    static std::shared_ptr<WorkerZoneDefinition> WorkerZone(int id, int currencyId,
                                                            const std::string& prefab) {
        auto d = std::make_shared<WorkerZoneDefinition>();
        d->zoneId = id;
        d->currencyId = currencyId;
        d->zonePrefab = Engine::AssetRef<Engine::Template>(prefab);
        return d;
    }

    ResourceManager& Start() {
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<WorkerZoneManager>("WorkerZones");
        ResourceManager& m = game.AddService<ResourceManager>("FieldResources");
        m.onSpawnResource.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("spawn {0} {1}", e.zoneId, e.resourceId));
            },
            &listening);
        m.onCollectResource.Add(
            [this](const auto& e) {
                trace.push_back(Engine::Format("collect {0} {1} {2} {3}", e.zoneId, e.resourceId,
                                               e.reward.currencyId, e.reward.amount));
            },
            &listening);
        return m;
    }

    DataObjects::ResourceDataCollection& Resources(std::int32_t zoneId) const {
        return workerZones->FindWorkZoneDataById(zoneId)->resources;
    }
    std::vector<std::int32_t> Ids(std::int32_t zoneId) const {
        std::vector<std::int32_t> ids;
        for (const ResourceData& r : Resources(zoneId)) ids.push_back(r.resourceId);
        return ids;
    }
    // Steps one frame a little over a second after the previous check, so the next check runs in it.
    void NextCheck() { game.world.StepSeconds(1.05f, 0.05f); }

    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    WorkerZoneManager* workerZones = nullptr;
    std::vector<std::string> trace;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

// The spawn point, A to F, that a position lies at, or '?' when it lies at none.
char PointAt(Engine::Vec2 p) {
    const std::pair<char, float> points[] = {{'A', 0},  {'B', 10},  {'C', 20},
                                             {'D', 30}, {'E', 100}, {'F', 200}};
    for (const auto& [name, x] : points) {
        if (Engine::Vec2::Distance(p, {x, 0}) <= 1.0001f)
            return name;
    }
    return '?';
}

TEST_F(FieldResourceManagerTest, EveryZoneWithARecordIsFilledToItsLimitAtTheFirstCheck) {
    Engine::LogCapture log;
    Start();
    game.world.Step(0.05f);

    EXPECT_EQ(Ids(2), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Resources(2).timeNextSpawn, 5010);
    for (const ResourceData& r : Resources(2)) {
        SCOPED_TRACE(r.resourceId);
        EXPECT_EQ(r.currencyId, 1);
        EXPECT_NE(PointAt(r.position), '?');
    }
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 5),
              (std::vector<std::string>{"spawn 2 1", "spawn 2 2", "spawn 2 3", "spawn 2 4", "spawn 2 5"}));

    // Zones that cannot say where still get their pickups, at the origin, with a warning for each.
    EXPECT_EQ(Ids(3), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Ids(4), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    for (const ResourceData& r : Resources(4)) EXPECT_EQ(r.position, (Engine::Vec2{0, 0}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Not SpawnPointComponent found in zoneId: 3"), 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "WorkerZoneComponent not found for zoneId: 4"), 5);
    EXPECT_EQ(trace.size(), 15u);

    // Full zones keep their refill time and get nothing more.
    Engine::UnixClock::Set(6000);
    NextCheck();
    EXPECT_EQ(trace.size(), 15u);
    EXPECT_EQ(Resources(2).timeNextSpawn, 5010);
}

TEST_F(FieldResourceManagerTest, ACollectedPickupIsAnnouncedOnceAndItsRecordIsGone) {
    ResourceManager& resources = Start();
    game.world.Step(0.05f);
    trace.clear();

    resources.CollectResource(2, 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"collect 2 3 1 100"}));
    EXPECT_EQ(Ids(2), (std::vector<std::int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(resources.FindResourceData(2, 3), nullptr);

    // Gone already, another zone's id, no zone at all: nothing more.
    resources.CollectResource(2, 3);
    resources.CollectResource(3, 9);
    resources.CollectResource(1, 1);
    resources.CollectResource(7, 1);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(Ids(2), (std::vector<std::int32_t>{1, 2, 4, 5}));

    EXPECT_EQ(resources.GetResourceReward(3, 1), (CurrencyAmount{3, 100}));
    EXPECT_EQ(resources.GetResourceReward(1, 1), CurrencyAmount{});  // the base zone
}

TEST_F(FieldResourceManagerTest, PickupsAreReplacedOnlyOnceTheRefillIntervalHasPassed) {
    ResourceManager& resources = Start();
    game.world.Step(0.05f);  // refilled at 5000

    Engine::UnixClock::Set(5003);
    resources.CollectResource(2, 3);
    trace.clear();
    for (std::int64_t now = 5003; now < 5010; now += 2) {
        Engine::UnixClock::Set(now);
        NextCheck();
    }
    EXPECT_EQ(Ids(2), (std::vector<std::int32_t>{1, 2, 4, 5}));

    Engine::UnixClock::Set(5010);
    NextCheck();
    EXPECT_EQ(Ids(2), (std::vector<std::int32_t>{1, 2, 4, 5, 6}));  // one more than the largest present
    EXPECT_EQ(Resources(2).timeNextSpawn, 5020);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "spawn 2 6"), 1);

    // Collecting the largest id frees it again; thirty seconds on, the gap is filled at the next check.
    Engine::UnixClock::Set(5040);
    resources.CollectResource(2, 6);
    NextCheck();
    EXPECT_EQ(Ids(2), (std::vector<std::int32_t>{1, 2, 4, 5, 6}));
    EXPECT_EQ(Resources(2).timeNextSpawn, 5050);
}

TEST_F(FieldResourceManagerTest, NewPickupsGoNearThePointsClosestOnAverageToThoseLying) {
    ResourceManager& resources = Start();
    // Lying pickups near A and B; their average distances make A, B, C and D the candidates.
    Resources(2).timeNextSpawn = 1'000'000;
    Resources(2).Add({1, 1, {0, 0}});
    Resources(2).Add({2, 1, {10, 0}});
    Resources(2).Add({3, 1, {1, 0}});

    std::multiset<char> picked;
    for (int i = 0; i < 400; ++i) picked.insert(PointAt(resources.FindSpawnPosition(2)));
    for (char point : {'A', 'B', 'C', 'D'}) {
        SCOPED_TRACE(point);
        EXPECT_GT(picked.count(point), 50u);
    }
    EXPECT_EQ(picked.count('E') + picked.count('F') + picked.count('?'), 0u);
}

TEST_F(FieldResourceManagerTest, TheAverageDistanceIsTheMeanOverTheLyingPickups) {
    Start();
    Engine::GameObject& object = game.world.CreateObject("Point");
    object.transform().SetPosition({3, 4, 0});
    const auto& point = object.AddComponent<Components::SpawnPointComponent>();
    DataObjects::ResourceDataCollection lying;
    EXPECT_EQ(ResourceManager::GetAverageDistanceToResources(point, lying), 0);
    lying.Add({1, 1, {0, 0}});   // 5 away
    lying.Add({2, 1, {3, 14}});  // 10 away
    lying.Add({3, 1, {3, 4}});   // 0 away
    EXPECT_FLOAT_EQ(ResourceManager::GetAverageDistanceToResources(point, lying), 5);
}

TEST_F(FieldResourceManagerTest, SpawnPointsStandWhereTheShownZoneWouldHaveThem) {
    // Moved, turned and scaled parents; radius 0, so the position is the point itself.
    content.Write("templates/zones/slope.json", R"({ "name": "Slope", "position": [5, -3],
        "components": [ { "type": "WorkerZoneComponent" } ],
        "children": [ { "name": "Hill", "position": [10, 2], "rotation": 90, "scale": [2, 3], "children": [
            { "name": "Top", "position": [4, 1], "rotation": 30, "children": [
                { "name": "P", "position": [1, 2], "components": [ { "type": "SpawnPointComponent", "radius": 0 } ] } ] } ] } ] })");
    Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2",
                                                                     WorkerZone(2, 1, "zones/slope"));
    ResourceManager& resources = Start();

    Engine::GameObject* shown = Engine::Instantiate(game.world, "zones/slope");
    const Engine::Vec2 live = shown->GetComponentInChildren<Components::SpawnPointComponent>()->position();
    const Engine::Vec2 found = resources.FindSpawnPosition(2);
    EXPECT_NEAR(found.x, live.x, 1e-4);
    EXPECT_NEAR(found.y, live.y, 1e-4);
    EXPECT_GT(Engine::Vec2::Distance(live, {0, 0}), 1);  // a real placement, not the fallback
}

TEST_F(FieldResourceManagerTest, ZonesWithoutARecordOrDefinitionGiveTheOriginWithTheirWarning) {
    DataObjects::WorkerZoneData orphan;  // saved for a zone that is no longer defined
    orphan.zoneId = 8;
    game.gameState->workerZoneDataCollection().Add(orphan);
    ResourceManager& resources = Start();

    Engine::LogCapture log;
    EXPECT_EQ(resources.FindSpawnPosition(9), (Engine::Vec2{0, 0}));
    EXPECT_EQ(resources.FindSpawnPosition(8), (Engine::Vec2{0, 0}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "WorkerZoneData not found for zoneId: 9"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "WorkerZoneDefinition not found for zoneId: 8"), 1);

    // No pickup for a zone without its definition; its record is left alone.
    resources.SpawnResource(8);
    resources.SpawnResource(9);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(Ids(8).empty());
}

// A limit of thousands would place thousands of pickups in one frame and draw them all: it is refused with
// the file and field named, and the zone holds the most it can show.
TEST_F(FieldResourceManagerTest, ALimitBeyondWhatAZoneCanShowIsRefusedAndHeld) {
    auto zone2 = WorkerZone(2, 1, "zones/meadow");
    zone2->resourceLimit = 16000;
    Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2", zone2);
    Engine::LogCapture log;
    Start();
    game.world.Step(0.05f);
    EXPECT_EQ(Resources(2).Count(), WorkerZoneDefinition::kMaxResourceLimit);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "content error in " + Engine::Content::File("definitions", "zone2", ".json") +
                            ", field \"resourceLimit\": expected a number of field resources from 0 to 200, "
                            "found number 16000"),
              1);
    for (const ResourceData& r : Resources(2)) EXPECT_NE(PointAt(r.position), '?') << r.resourceId;
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Managers
