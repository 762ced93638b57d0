#include "game/workerzone/components/WorkerComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TempContent.h"
#include "framework/utilities/ListHelper.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/testing/ServiceWorld.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::WorkerZoneDefinition;

constexpr float kFrame = 0.05f;

// One observed stretch of the worker's flight: the state it was in at the end of a frame, from when.
struct Leg {
    WorkerState state;
    double since;
    std::int32_t generatorId;  // the target generator, 0 for none
    double load;
};

// A small meadow (zone 2, paid in honey): the base at the origin, three generators above it holding 100, 5
// and 100, and a fourth far beyond the workers' search radius. One saved worker of type 2.
class WorkerComponentTest : public ::testing::Test {
protected:
    WorkerComponentTest() {
        content.Write("templates/zones/meadow.json", R"({ "name": "Meadow",
            "components": [ { "type": "WorkerZoneComponent" } ],
            "children": [
              { "name": "Hive", "components": [ { "type": "BaseComponent", "baseId": 2001 },
                                                { "type": "CircleCollider2D", "radius": 2 } ] },
              { "name": "Fields", "children": [
                  { "name": "G1", "position": [-10, 10], "components": [
                      { "type": "GeneratorComponent", "generatorId": 2101 }, { "type": "CircleCollider2D", "radius": 1.5 } ] },
                  { "name": "G2", "position": [10, 10], "components": [
                      { "type": "GeneratorComponent", "generatorId": 2102 }, { "type": "CircleCollider2D", "radius": 1.5 } ] },
                  { "name": "G3", "position": [0, 16], "components": [
                      { "type": "GeneratorComponent", "generatorId": 2103 }, { "type": "CircleCollider2D", "radius": 1.5 } ] },
                  { "name": "Far", "position": [0, 600], "components": [
                      { "type": "GeneratorComponent", "generatorId": 2104 }, { "type": "CircleCollider2D", "radius": 1.5 } ] } ] } ] })");
        content.Write("templates/zones/bee.json", R"({ "name": "Bee",
            "components": [
              { "type": "WorkerComponent", "BeeModel": "Model", "WiggleMax": 1, "WiggleSpeed": 0.25,
                "WiggleMultiplier": 0.2, "WiggleMultiplierConstant": 0.2, "WiggleMultiplierRange": 0.1 },
              { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true } ],
            "children": [ { "name": "Model", "position": [0, 0.25], "components": [ { "type": "SpriteRenderer" } ] } ] })");

        auto meadow = std::make_shared<WorkerZoneDefinition>();
        meadow->zoneId = 2;
        meadow->zonePrefab = Engine::AssetRef<Engine::Template>("zones/meadow");
        meadow->currencyId = 1;
        meadow->workerType = 2;
        meadow->maxWorkers = 3;
        definition = meadow.get();
        Engine::Assets::SetDefinition<Zone::DataObjects::ZoneDefinition>("zone2", meadow);
        Zone::DataObjects::ZoneDefinitions zones;
        zones.zoneDefinitions = {Engine::AssetRef<Zone::DataObjects::ZoneDefinition>("zone2")};
        Engine::Assets::SetDefinition("zones", zones);

        Currency::DataObjects::CurrencyDefinitions currencies;
        currencies.items = {{1, "Honey", {}, 0, -1}};
        Engine::Assets::SetDefinition("currencies", currencies);

        DataObjects::WorkerDefinitions workers;
        workers.workerDefinitions.resize(1);
        DataObjects::WorkerDefinition& bee = workers.workerDefinitions[0];
        bee.workerType = 2;
        bee.currencyId = 1;
        bee.workerPrefab = Engine::AssetRef<Engine::Template>("zones/bee");
        // (level, idle income, capacity, speed, unused costs, experience)
        bee.levels = {
            {1, 20, 50, 10, 0, 5}, {2, 20, 30, 10, 0, 5}, {3, 20, 50, 20, 0, 5}, {4, 20, 50, 0.5f, 0, 5}};
        Engine::Assets::SetDefinition("workers", workers);

        currencyManager = &game.AddService<Currency::Managers::CurrencyManager>("Currencies", [](auto& m) {
            m.currencyDefinitions =
                Engine::AssetRef<Currency::DataObjects::CurrencyDefinitions>("currencies");
        });
        game.AddService<Zone::Managers::ZoneManager>("Zones", [](auto& m) {
            m.zoneDefinitions = Engine::AssetRef<Zone::DataObjects::ZoneDefinitions>("zones");
        });
        workerZones = &game.AddService<Managers::WorkerZoneManager>("WorkerZones");
        workerManager = &game.AddService<Managers::WorkerManager>("Workers", [](auto& m) {
            m.workerDefinitions = Engine::AssetRef<DataObjects::WorkerDefinitions>("workers");
        });
        game.AddService<Managers::ResourceManager>("FieldResources");

        // What the base and generator managers would have created.
        record = workerZones->FindWorkZoneDataById(2);
        record->bases.Add({2001, 231, 1});
        for (auto [id, amount] : {std::pair{2101, 100.0}, {2102, 5.0}, {2103, 100.0}, {2104, 100.0}})
            record->generators.Add({id, 211, 1, amount});
        record->workers.Add({1, 0, 2, 0});
        workerZones->SetMood(2, 1e6);  // a low mood: no bonus unless a test asks for one

        workerManager->onUnloadWorker.Add(
            [this](const Events::UnloadWorkerEvent& e) {
                unloads.push_back(e);
                const WorkerComponent* w = worker();
                statesAtUnload.push_back(w != nullptr ? w->state() : WorkerState::Idle);
                unloadTimes.push_back(game.world.time().time);
            },
            &listening);
        currencyManager->onCredit.Add(
            [this](const auto& e) {
                credits.push_back({e.currencyId, e.amount});
            },
            &listening);
        Seed(7);
    }

    static void Seed(std::uint32_t seed) {
        Framework::Utilities::ListHelper::rng().Seed(seed);
        Engine::Random::Shared().Seed(seed);
    }

    WorkerZoneComponent& Show() {
        Engine::GameObject* root = Engine::Instantiate(game.world, "zones/meadow");
        zone = root->GetComponent<WorkerZoneComponent>();
        zone->SetZoneId(definition->zoneId);  // what the game mode does right after building it
        legs.clear();
        return *zone;
    }
    void Leave() {
        game.world.Destroy(zone->gameObject());
        game.world.FlushDestroyed();
        zone = nullptr;
    }

    WorkerComponent* worker() const { return zone != nullptr ? zone->FindWorkerById(1) : nullptr; }
    DataObjects::GeneratorData& generator(std::int32_t id) const { return *record->generators.FindById(id); }

    // Steps frames of 0.05 s until `done` holds or `seconds` have passed, noting every change of state.
    void Run(
        float seconds, const std::function<bool()>& done = [] { return false; }) {
        for (float t = 0; t < seconds && !done(); t += kFrame) {
            game.world.Step(kFrame);
            const WorkerComponent* w = worker();
            if (w == nullptr || !w->started())
                continue;
            const GeneratorComponent* target = w->targetGenerator();
            const Leg leg{w->state(), game.world.time().time, target != nullptr ? target->generatorId : 0,
                          w->load()};
            if (legs.empty() || legs.back().state != leg.state)
                legs.push_back(leg);
        }
    }
    std::vector<WorkerState> States() const {
        std::vector<WorkerState> states;
        for (const Leg& leg : legs) states.push_back(leg.state);
        return states;
    }
    std::vector<const Leg*> LegsIn(WorkerState state) const {
        std::vector<const Leg*> found;
        for (const Leg& leg : legs)
            if (leg.state == state)
                found.push_back(&leg);
        return found;
    }
    // How long the leg at `index` lasted: until the next one began.
    float Duration(std::size_t index) const { return legs.at(index + 1).since - legs.at(index).since; }

    Engine::Testing::TempContent content;
    Testing::ServiceWorld game;
    const WorkerZoneDefinition* definition = nullptr;
    Currency::Managers::CurrencyManager* currencyManager = nullptr;
    Managers::WorkerZoneManager* workerZones = nullptr;
    Managers::WorkerManager* workerManager = nullptr;
    DataObjects::WorkerZoneData* record = nullptr;
    WorkerZoneComponent* zone = nullptr;

    std::vector<Leg> legs;
    std::vector<Events::UnloadWorkerEvent> unloads;
    std::vector<WorkerState> statesAtUnload;
    std::vector<float> unloadTimes;
    std::vector<CurrencyAmount> credits;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

using S = WorkerState;

TEST_F(WorkerComponentTest, OneTripVisitsThreeGeneratorsReturnsAndDeliversOnceAfterHalfASecond) {
    Show();
    Run(60, [this] { return !unloads.empty() && worker()->isCollecting(); });

    ASSERT_EQ(States(),
              (std::vector<S>{S::Idle, S::Collecting, S::Loading, S::Collecting, S::Loading, S::Collecting,
                              S::Loading, S::Returning, S::Emptying, S::Collecting}));
    // Three different generators within reach, in a random order; each bite at most the idle income.
    std::set<std::int32_t> visited;
    for (const Leg* leg : LegsIn(S::Loading)) visited.insert(leg->generatorId);
    EXPECT_EQ(visited, (std::set<std::int32_t>{2101, 2102, 2103}));
    EXPECT_EQ(generator(2101).amount, 80);
    EXPECT_EQ(generator(2102).amount, 0);
    EXPECT_EQ(generator(2103).amount, 80);
    EXPECT_EQ(generator(2104).amount, 100);  // beyond the search radius
    EXPECT_EQ(LegsIn(S::Returning).front()->load, 45);

    // Rests, loads and empties for half a second each (to the next 0.05 s frame).
    for (std::size_t i : {0u, 2u, 4u, 6u, 8u}) {
        SCOPED_TRACE(i);
        EXPECT_GE(Duration(i), 0.5f - 1e-4f);
        EXPECT_LE(Duration(i), 0.55f + 1e-4f);
    }

    // The delivery: once, credited once with the whole load, at the end of emptying.
    ASSERT_EQ(unloads.size(), 1u);
    EXPECT_EQ(unloads[0].workerId, 1);
    EXPECT_EQ(unloads[0].baseId, 2001);
    EXPECT_EQ(unloads[0].currencyAmount, (CurrencyAmount{1, 45}));
    EXPECT_EQ(credits, (std::vector<CurrencyAmount>{{1, 45}}));
    EXPECT_DOUBLE_EQ(currencyManager->GetAmount(1), 45);
    EXPECT_EQ(statesAtUnload[0], S::Emptying);
    EXPECT_FLOAT_EQ(unloadTimes[0], legs.back().since);  // set out again in the same frame, no rest
    EXPECT_EQ(record->workers.FindById(1)->load, 0);
    EXPECT_NE(worker()->targetGenerator(), nullptr);
    EXPECT_EQ(worker()->generatorsVisited().size(), 1u);
}

TEST_F(WorkerComponentTest, TheWorkersLevelFollowsTheBaseFromItsNextLeg) {
    record->bases.FindById(2001)->level = 2;  // capacity 30, idle income 20
    generator(2102).amount = 0;               // nothing to take there
    Show();
    Run(60, [this] { return worker() != nullptr && worker()->isReturning(); });
    EXPECT_EQ(worker()->capacity(), 30);
    EXPECT_EQ(worker()->speed(), 10);
    // Takes 20, then the 10 it has room for, and returns full after two generators.
    EXPECT_EQ(LegsIn(S::Loading).size(), 2u);
    EXPECT_EQ(worker()->load(), 30);
    EXPECT_EQ(generator(2101).amount + generator(2103).amount, 170);

    // The base is upgraded on the way home (as the base manager does): the flight home keeps its values,
    // the next one reads the new row.
    record->bases.FindById(2001)->level = 3;
    Run(0.2f);
    ASSERT_TRUE(worker()->isReturning());
    EXPECT_EQ(worker()->speed(), 10);
    Run(60, [this] { return !unloads.empty(); });
    EXPECT_EQ(unloads.at(0).currencyAmount, (CurrencyAmount{1, 30}));
    EXPECT_EQ(worker()->capacity(), 50);
    EXPECT_EQ(worker()->speed(), 20);
}

TEST_F(WorkerComponentTest, TheSlowestWorkerStillFliesAndOneWithoutALevelRowBitesNothing) {
    struct Case {
        std::int32_t baseLevel;
        double moodTotal;
        float speed;
        double capacity, idleIncome;
    };
    for (const Case& c : {Case{4, 1e6, 1, 50, 20},    // row speed 0.5
                          Case{4, 0, 1, 50, 25},      // with the mood bonus 0.625
                          Case{1, 0, 12.5f, 50, 25},  // the bonus itself
                          Case{9, 1e6, 1, 0, 0}}) {   // no row
        SCOPED_TRACE(c.baseLevel);
        record->bases.FindById(2001)->level = c.baseLevel;
        workerZones->SetMood(2, c.moodTotal);
        Show();
        Run(5, [this] { return worker() != nullptr && !worker()->isIdle(); });
        EXPECT_FLOAT_EQ(worker()->speed(), c.speed);
        EXPECT_EQ(worker()->capacity(), c.capacity);
        EXPECT_EQ(worker()->idleIncome(), c.idleIncome);
        Leave();
    }

    // Without a row the worker reaches a generator but takes nothing and goes home empty.
    Show();
    Run(120, [this] { return worker() != nullptr && worker()->isReturning(); });
    EXPECT_EQ(LegsIn(S::Loading).size(), 1u);
    EXPECT_EQ(worker()->load(), 0);
    EXPECT_EQ(generator(2101).amount + generator(2102).amount + generator(2103).amount, 205);
}

TEST_F(WorkerComponentTest, WithNothingToCollectTheWorkerDeliversNothingAndKeepsLooking) {
    // Not more than 0.01 in single precision.
    for (std::int32_t id : {2101, 2102, 2103}) generator(id).amount = static_cast<double>(0.01f);
    Show();
    Run(8);
    // Home empty-handed, a delivery of 0; then it rests by the base and keeps trying.
    std::vector<S> states = States();
    EXPECT_EQ(states, (std::vector<S>{S::Idle, S::Returning, S::Emptying, S::Returning, S::Idle}));
    ASSERT_EQ(unloads.size(), 1u);
    EXPECT_EQ(unloads[0].currencyAmount, (CurrencyAmount{1, 0}));
    EXPECT_LT(Engine::Vec2::Distance(worker()->position(), {0, 0}), 1);

    generator(2103).amount = 0.011;
    Run(1, [this] { return worker()->isCollecting(); });
    ASSERT_TRUE(worker()->isCollecting());
    EXPECT_EQ(worker()->targetGenerator()->generatorId, 2103);
}

TEST_F(WorkerComponentTest, TheNextGeneratorIsAnyEligibleOneAtRandom) {
    std::set<std::int32_t> firstTargets;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        Seed(seed);
        Show();
        Run(2, [this] { return worker() != nullptr && worker()->isCollecting(); });
        ASSERT_TRUE(worker()->isCollecting());
        firstTargets.insert(worker()->targetGenerator()->generatorId);
        Leave();
    }
    // Near and far, full and nearly empty alike; never the one out of reach.
    EXPECT_EQ(firstTargets, (std::set<std::int32_t>{2101, 2102, 2103}));
}

TEST_F(WorkerComponentTest, TheFlightFacesItsTargetAndTheBeeModelWobblesSideways) {
    Show();
    Run(2, [this] { return worker() != nullptr && worker()->isCollecting(); });
    game.world.StepFrames(5, kFrame);  // the wobble is half way through its second swing
    const WorkerComponent& w = *worker();
    ASSERT_TRUE(w.isCollecting());
    const Engine::Vec2 to = w.targetGenerator()->position() - w.position();
    const Engine::Vec2 up = Engine::Rotate({0, 1}, w.transform().rotation());
    EXPECT_NEAR(up.x, to.Normalized().x, 1e-4);
    EXPECT_NEAR(up.y, to.Normalized().y, 1e-4);
    EXPECT_EQ(w.transform().position().z, 0);

    const Engine::Vec3 model = w.gameObject().Find("Model")->transform().localPosition();
    EXPECT_EQ(model.y, 0.25f);
    EXPECT_EQ(model.z, 0);
    // sin(0.5 pi) times a multiplier of 0.2 +- 0.1, drawn afresh when the swing restarted.
    EXPECT_GE(model.x, 0.1f);
    EXPECT_LE(model.x, 0.3f);
}

// The picture faces right: mirrored exactly while the bee flies left, and upright but for a lean of at most
// 30 degrees, whichever way the flight turns the bee's object. A trip goes both ways (the generators stand
// left and right of the hive).
TEST_F(WorkerComponentTest, TheBeePictureLooksTheWayItFliesAndStaysUpright) {
    Show();
    std::set<bool> seenLeft;
    for (int frame = 0; frame < 400; ++frame) {
        game.world.Step(kFrame);
        WorkerComponent* w = worker();
        if (w == nullptr || !(w->isCollecting() || w->isReturning()))
            continue;
        const Engine::Vec2 target =
            w->isCollecting() ? w->targetGenerator()->position() : w->targetBase()->position();
        const Engine::Vec2 heading = target - w->position();
        if (heading.Length() < 0.5f)
            continue;  // arriving: the look stays as it was
        const Engine::GameObject* model = w->gameObject().Find("Model");
        const bool left = heading.x < 0;
        EXPECT_EQ(model->GetComponent<Engine::SpriteRenderer>()->flipX, left)
            << heading.x << ", " << heading.y;
        const float lean = std::remainder(model->transform().rotation(), 360.0f);
        EXPECT_LE(std::fabs(lean), 30.0f + 1e-3f);
        // a climb leans the head up: counter-clockwise facing right, clockwise facing left
        if (std::fabs(heading.y) > 0.1f * heading.Length()) {
            EXPECT_EQ(lean > 0, (heading.y > 0) != left) << lean;
        }
        seenLeft.insert(left);
    }
    EXPECT_EQ(seenLeft, (std::set<bool>{false, true}));
}

TEST_F(WorkerComponentTest, LeavingTheZoneKeepsTheLoadAndTheGoodsForTheNextVisit) {
    generator(2102).amount = 100;
    Show();
    Run(60, [this] { return !LegsIn(S::Loading).empty() && worker()->isCollecting(); });
    ASSERT_EQ(worker()->load(), 20);
    const std::int32_t bitten = LegsIn(S::Loading).front()->generatorId;
    Leave();
    game.world.Step(kFrame);
    EXPECT_EQ(record->workers.FindById(1)->load, 20);
    EXPECT_EQ(generator(bitten).amount, 80);

    // Back again: the worker starts afresh beside the base with what it carried.
    Show();
    Run(1, [this] { return worker() != nullptr && worker()->started(); });
    ASSERT_NE(worker(), nullptr);
    EXPECT_TRUE(worker()->isIdle());
    EXPECT_TRUE(worker()->generatorsVisited().empty());
    EXPECT_NEAR(Engine::Vec2::Distance(worker()->position(), {0, 0}), 5, 1e-3);
    EXPECT_EQ(worker()->load(), 20);

    // Its next delivery brings the old load home with the new one, up to its capacity of 50.
    Run(60, [this] { return !unloads.empty(); });
    ASSERT_EQ(unloads.size(), 1u);
    EXPECT_EQ(unloads[0].currencyAmount, (CurrencyAmount{1, 50}));
    EXPECT_EQ(credits, (std::vector<CurrencyAmount>{{1, 50}}));
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
