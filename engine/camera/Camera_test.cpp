/*
 * Checks the camera's conversions, its choice of main camera and its authored fields. Where a test
 * sets no screen size, the expected pixels rest on a screen of 1080 by 1920. Points are compared
 * through ExpectNear, because turning and dividing leave rounding errors.
 */
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"

namespace Engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, const char* where) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << where;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << where;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << where;
}

TEST(Camera, CentreOfTheViewIsTheMiddleOfTheScreenAndSizeIsHalfTheHeight) {
    World world;
    auto& o = world.CreateObject("Camera");
    o.transform().SetLocalPosition({3, -2, -10});
    auto& camera = o.AddComponent<Camera>();
    camera.orthographicSize = 5;  // 10 units over 1920 pixels
    ExpectNear(camera.WorldToScreenPoint({3, -2, 0}), {540, 960, 10}, "centre");
    ExpectNear(camera.WorldToScreenPoint({4, -1, 0}), {540 + 192, 960 + 192, 10}, "one unit up and right");
    // The scale is 192 pixels per unit, so half the width is 540 / 192 = 2.8125 units and half the
    // height is 5. Depth 10 from the eye at z -10 lands on z 0.
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {3 - 2.8125f, -7, 0}, "lower-left corner");
    EXPECT_NEAR(camera.viewSize().x, 10 * 1080.0f / 1920.0f, 1e-5f);
}

TEST(Camera, WorldAndScreenPointsRoundTripAtAnySizeScreenAndTurn) {
    World world;
    auto& parent = world.CreateObject("Rig");
    // With this offset the camera stands at (9, 7, -10) in the world, so its local and world
    // positions differ.
    parent.transform().SetLocalPosition({10, 5, 0});
    auto& o = world.CreateObject("Camera", &parent);
    o.transform().SetLocalPosition({-1, 2, -10});
    auto& camera = o.AddComponent<Camera>();
    const struct {
        float size;
        int width;
        int height;
        float turn;
    } setups[] = {{5, 1080, 1920, 0}, {12, 1920, 1080, 0}, {3.5f, 800, 600, 90}, {7, 1080, 1920, -30}};
    const Vec3 points[] = {{0, 0, 0}, {9, 7, 0}, {-40.5f, 3.25f, 2}, {100, -100, 0}};
    for (const auto& s : setups) {
        camera.orthographicSize = s.size;
        Screen::Of(world).SetSize(s.width, s.height);
        o.transform().SetLocalRotation(s.turn);
        for (const Vec3& p : points)
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p)), p, "world");
        const Vec3 pixel{100, 200, 10};
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(pixel)), pixel, "screen");
    }
    Screen::Of(world).SetSize(1080, 1920);
    o.transform().SetLocalRotation(90);  // turned a quarter left: the world's +x points down the screen
    camera.orthographicSize = 5;
    // The point lies one unit along +x from the camera. Turned by -90 degrees, the offset (1, 0)
    // becomes (0, -1), which is 192 pixels below the centre.
    ExpectNear(camera.WorldToScreenPoint({10, 7, 0}), {540, 960 - 192, 10}, "turned");
}

TEST(Camera, MainIsTheFirstActiveMarkedCameraElseTheFirstActiveOne) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& a = world.CreateObject("A").AddComponent<Camera>();
    auto& b = world.CreateObject("B").AddComponent<Camera>();
    auto& c = world.CreateObject("C").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &a);
    c.isMain = true;
    EXPECT_EQ(Camera::main(), &c);
    // The isMain mark does not help a camera on an inactive object, so the choice falls back to
    // the first usable one.
    c.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::main(world), &b);
    // With c inactive and a disabled, b was the last candidate.
    world.Destroy(b.gameObject());
    EXPECT_EQ(Camera::main(world), nullptr);  // marked for destruction: already gone for lookups
}

TEST(Camera, ReadsAndWritesItsAuthoredFields) {
    const ComponentType* type = ComponentRegistry::Find("Camera");
    ASSERT_NE(type, nullptr);
    auto camera = type->create();
    ContentReport report;
    const Json in = Json::parse(R"({"orthographicSize":12.0,"isMain":true})");
    type->read(*camera, in, JsonContext{&report, "test", "", ""});
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(ComponentRegistry::Fields(*camera), in);
}

}  // namespace
}  // namespace Engine
