/*
 * Samples many points around one spawn point and checks their reach, mean distance and centre.
 */
#include "game/workerzone/components/SpawnPointComponent.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Modules::Game::WorkerZone::Components {
namespace {

TEST(SpawnPoint, RandomPositionsSpreadEvenlyInDistanceAroundThePoint) {
    Engine::World world;
    Engine::GameObject& object = world.CreateObject("Point");
    object.transform().SetPosition({3, -2, 5});
    auto& point = object.AddComponent<SpawnPointComponent>();
    point.radius = 4;
    // A fixed seed makes the samples repeatable, so the tolerances below cannot fail by chance
    // from run to run.
    Engine::Random::Shared().Seed(3);

    constexpr int kSamples = 4000;
    float distanceSum = 0;
    Engine::Vec2 positionSum;
    for (int i = 0; i < kSamples; ++i) {
        // Alternates between the method and its accessor, so both feed the same statistics.
        const Engine::Vec2 p = i % 2 == 0 ? point.GetRandomPosition() : point.randomPosition();
        const float d = Engine::Vec2::Distance(p, {3, -2});
        ASSERT_LE(d, 4.0001f);
        distanceSum += d;
        positionSum += p;
    }
    // Uniform in distance the mean is half the radius; uniform in area it would be two thirds of it.
    EXPECT_NEAR(distanceSum / kSamples, 2, 0.1);
    EXPECT_NEAR(positionSum.x / kSamples, 3, 0.15);
    EXPECT_NEAR(positionSum.y / kSamples, -2, 0.15);

    point.radius = 0;
    EXPECT_EQ(point.GetRandomPosition(), (Engine::Vec2{3, -2}));
}

}  // namespace
}  // namespace Modules::Game::WorkerZone::Components
