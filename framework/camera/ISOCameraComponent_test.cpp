/*
 * Drives the camera component through a real world with fixed steps of a sixtieth of a second, so
 * expected distances and sizes follow from speed times time. The fixture puts camera and component
 * on one object, and a second object, the bee, serves as target. One test checks the movement
 * modes, the other the zoom through keys and direct calls.
 */
#include "framework/camera/ISOCameraComponent.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Modules::Framework::Camera {
namespace {

using Engine::Vec2;

constexpr float kFrame = 1.0f / 60;

class ISOCamera : public ::testing::Test {
protected:
    // Declared first because the references below are initialised from it, in declaration order.
    Engine::World world;
    Engine::GameObject& object = world.CreateObject("Camera");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    ISOCameraComponent& iso = object.AddComponent<ISOCameraComponent>();
    Engine::GameObject& bee = world.CreateObject("Bee");

    void SetUp() override {
        object.transform().SetLocalPosition({0, 0, -10});
        // Equal to the default orthographicSizeMax, so the size is at rest until a test asks for a
        // zoom.
        camera.orthographicSize = 12;
    }
    float Rest() const {
        return Vec2::Distance(object.transform().position().xy(), bee.transform().position().xy());
    }
    // Holds the key down for exactly one step; without the release it would still be down in later
    // steps.
    void Key(Engine::Key key) {
        auto& input = world.System<Engine::Input>();
        input.InjectKey(key, true);
        world.Step(kFrame);
        input.InjectKey(key, false);
    }
};

TEST_F(ISOCamera, ModesMoveAtTheirOwnSpeedsOrNotAtAll) {
    bee.transform().SetLocalPosition({4, 0, 0});
    world.StepFrames(30, kFrame);
    EXPECT_EQ(iso.GetCameraMode(), CameraMode::FreeMove);
    EXPECT_EQ(object.transform().position().x, 0) << "free move does not chase anything";

    iso.moveToSpeed = 4;
    iso.MoveToTarget(&bee.transform());
    EXPECT_EQ(iso.GetCameraMode(), CameraMode::MoveToTarget);
    // 30 frames are half a second: 4 * 0.5 = 2 units, and the next 30 cover the remaining 2.
    world.StepFrames(30, kFrame);
    EXPECT_NEAR(object.transform().position().x, 2, 1e-3f) << "moveToSpeed: 4 units a second";
    world.StepFrames(30, kFrame);
    EXPECT_LT(Rest(), 1e-4f);
    EXPECT_EQ(object.transform().position().z, -10);

    iso.FollowTarget(&bee.transform());
    bee.transform().SetLocalPosition({4, 2, 0});
    world.StepFrames(30, kFrame);
    EXPECT_NEAR(object.transform().position().y, 1, 1e-3f) << "followSpeed: 2 units a second";
    // Stopping the follow halfway, at y = 1 of 2, shows that another second in free move adds
    // nothing.
    iso.FreeMove();
    world.StepFrames(60, kFrame);
    EXPECT_NEAR(object.transform().position().y, 1, 1e-3f);
}

TEST_F(ISOCamera, SizeEasesAtZoomSpeedTowardTheTargetThatKeysAndCallsSet) {
    world.Step(kFrame);
    EXPECT_EQ(iso.GetOrthographicSizeTarget(), 12) << "starts aiming at orthographicSizeMax";
    Key(Engine::Key::U);
    EXPECT_EQ(iso.GetOrthographicSizeTarget(), 7);
    EXPECT_EQ(camera.orthographicSize, 12) << "the key is read after this frame's zoom";
    world.StepFrames(50, kFrame);
    EXPECT_NEAR(camera.orthographicSize, 12 - 3 * 50 * kFrame, 1e-3f)
        << "zoomSpeed: 3 units of size a second";
    world.StepFrames(50, kFrame);
    EXPECT_NEAR(camera.orthographicSize, 7, 1e-3f);
    world.StepFrames(10, kFrame);
    EXPECT_NEAR(camera.orthographicSize, 7, 1e-3f);

    Key(Engine::Key::J);
    EXPECT_EQ(iso.GetOrthographicSizeTarget(), 12);
    // The way back is 5 units at 0.05 a frame, so 100 frames; one more absorbs rounding.
    world.StepFrames(101, kFrame);
    EXPECT_NEAR(camera.orthographicSize, 12, 1e-3f);

    iso.ZoomIn();
    EXPECT_EQ(iso.GetOrthographicSizeTarget(), 7);
    iso.ZoomOut();
    EXPECT_EQ(iso.GetOrthographicSizeTarget(), 12);
}

}  // namespace
}  // namespace Modules::Framework::Camera
