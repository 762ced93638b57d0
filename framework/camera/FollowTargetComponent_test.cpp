/*
 * Steps a small world in frames of a sixtieth of a second and checks where the follower ends up.
 * One test follows the target found by name, then moves that target, then swaps it through
 * FollowTarget; its stages build on each other, since the follower starts each one where the last
 * left it. The other checks that without a matching name nothing moves.
 */
#include "framework/camera/FollowTargetComponent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Modules::Framework::Camera {
namespace {

using Engine::Vec2;
using Engine::Vec3;

constexpr float kFrame = 1.0f / 60;

// Distance in x and y alone, as the follower's z is meant to differ from the target's.
float Rest(const Engine::GameObject& a, const Engine::GameObject& b) {
    return Vec2::Distance(a.transform().position().xy(), b.transform().position().xy());
}

TEST(FollowTarget, TravelsAtItsSpeedToTheBrunnenTargetAndLandsOnIt) {
    Engine::World world;
    auto& level = world.CreateObject("Level");
    auto& decoy = world.CreateObject("BrunnenTarget", &level);
    decoy.SetActive(false);  // an inactive one is not found
    auto& target = world.CreateObject("BrunnenTarget", &level);
    target.transform().SetLocalPosition({6, 0, 4});
    auto& follower = world.CreateObject("Follower");
    follower.transform().SetLocalPosition({0, 0, -10});
    auto& follow = follower.AddComponent<FollowTargetComponent>();
    ASSERT_EQ(follow.speed, 3);

    // 60 frames at 3 units a second cover 3 of the 6 units; 59 more reach 5.95, which leaves 0.05
    // for the last step.
    world.StepFrames(60, kFrame);
    EXPECT_NEAR(follower.transform().position().x, 3, 1e-3f) << "three units a second";
    world.StepFrames(59, kFrame);
    EXPECT_NEAR(Rest(follower, target), 0.05f, 1e-3f) << "one frame's travel short after 119 frames";
    world.Step(kFrame);
    EXPECT_LT(Rest(follower, target), 1e-4f) << "arrives after 2 seconds";
    EXPECT_EQ(follower.transform().position().z, -10) << "keeps the z it started with";

    // Within the tolerance it rests; beyond it, it follows again.
    target.transform().SetLocalPosition({6, 0.005f, 4});
    // 0.005 is under the tolerance of 0.01, so y must not change.
    world.StepFrames(10, kFrame);
    EXPECT_NEAR(follower.transform().position().y, 0, 1e-4f);
    target.transform().SetLocalPosition({6, -3, 4});
    // The 3 units take 60 frames; one more leaves room for rounding.
    world.StepFrames(61, kFrame);
    EXPECT_LT(Rest(follower, target), 1e-4f);

    // Another target on request.
    auto& other = world.CreateObject("Other");
    other.transform().SetLocalPosition({6, 0, 0});
    follow.FollowTarget(&other.transform());
    world.StepFrames(61, kFrame);
    EXPECT_LT(Rest(follower, other), 1e-4f);
    EXPECT_EQ(follower.transform().position().z, -10);
}

TEST(FollowTarget, WithoutABrunnenTargetStaysWhereItIs) {
    Engine::World world;
    auto& follower = world.CreateObject("Follower");
    follower.transform().SetLocalPosition({1, 2, 3});
    follower.AddComponent<FollowTargetComponent>();
    // Names must match in full, so this active object is no target.
    world.CreateObject("Brunnen").transform().SetLocalPosition({9, 9, 0});
    world.StepFrames(60, kFrame);
    EXPECT_EQ(follower.transform().position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace Modules::Framework::Camera
