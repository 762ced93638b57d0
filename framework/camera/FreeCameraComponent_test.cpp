/*
 * Drives FreeCameraComponent through injected mouse, touch and wheel input and through its own
 * methods, and checks the camera's position, its orthographic size and the completion callbacks.
 * Injected input is acted on in the world step that follows, so the checks come after that step.
 * The fixture gives each test a fresh world with a camera, a canvas and one button. Its area is so
 * large that the clamp stays out of the way unless a test sets a smaller one.
 */
#include "framework/camera/FreeCameraComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Framework::Camera {
namespace {

using Engine::Input;
using Engine::Rect;
using Engine::TouchPhase;
using Engine::Vec2;

constexpr float kFrame = 1.0f / 60;

// The zone and world-map cameras give an area; this one gives whatever the test sets.
struct AreaCamera : FreeCameraComponent {
    // At size 5 the view's centre may go as far as x = 97.1875 and y = 95, well beyond what the
    // drag and move tests reach, so the clamp changes nothing there.
    Rect area{-100, -100, 200, 200};
    Rect GetAreaBounds() const override { return area; }
};

// A 1080 x 1920 screen seen through a camera at the origin with orthographic size 5: 192 pixels a world unit
// and a view of 5.625 x 10 units. A 200 pixel button of the user interface sits at kButton.
class FreeCamera : public ::testing::Test {
protected:
    static constexpr float kPixelsPerUnit = 192;
    static constexpr Vec2 kCentre{540, 960};
    static constexpr Vec2 kButton{540, 1560};

    Engine::World world;
    Engine::PointerDispatcher& dispatcher = world.System<Engine::PointerDispatcher>();
    Input& input = world.System<Input>();
    Engine::GameObject& object = world.CreateObject("Camera");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    AreaCamera* free = nullptr;

    void SetUp() override {
        object.transform().SetLocalPosition({0, 0, -10});
        camera.orthographicSize = 5;
        // The Engine::Camera is already on the object, as it must be when Awake looks it up.
        free = &object.AddComponent<AreaCamera>();

        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& button = world.CreateObject("Button", &canvas);
        auto& rect = button.AddComponent<Engine::RectTransform>();
        rect.size = {200, 200};
        rect.SetAnchoredPosition({0, 600});
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>();
    }

    Vec2 Position() const { return free->position(); }
    void Mouse(bool pressed, Vec2 at, float dt = kFrame) {
        input.InjectMouseButton(Input::kLeftButton, pressed, at);
        world.Step(dt);
    }
    void MouseTo(Vec2 at, float dt = kFrame) {
        input.InjectMouseMove(at);
        world.Step(dt);
    }
};

TEST_F(FreeCamera, ADragThatStartsOnAButtonMovesNothing) {
    // The primary pointer is the mouse, or the first touch when there is one.
    enum class Pointer { Mouse, Touch };
    int finger = 0;
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        const char* name = pointer == Pointer::Mouse ? "mouse" : "touch";
        // Presses, drags 30 times by 20 pixels down and left, and lets go; returns whether the
        // press started a drag. That is read right after the press because the release clears it.
        const auto stroke = [&](Vec2 from) {
            ++finger;
            if (pointer == Pointer::Mouse) {
                Mouse(true, from);
            } else {
                input.InjectTouch(finger, TouchPhase::Began, from);
                world.Step(kFrame);
            }
            const bool dragging = free->IsDragging();
            for (int i = 1; i <= 30; ++i) {
                const Vec2 to = from + Vec2{-20.0f * i, -20.0f * i};
                if (pointer == Pointer::Mouse) {
                    MouseTo(to);
                } else {
                    input.InjectTouch(finger, TouchPhase::Moved, to);
                    world.Step(kFrame);
                }
            }
            const Vec2 last = from + Vec2{-600, -600};
            if (pointer == Pointer::Mouse) {
                Mouse(false, last);
            } else {
                input.InjectTouch(finger, TouchPhase::Ended, last);
                world.Step(kFrame);
            }
            EXPECT_FALSE(free->IsDragging()) << name;
            return dragging;
        };

        // The stroke beside the button leaves the view moved, so each round starts at the origin
        // again.
        free->SetPosition({0, 0});
        EXPECT_FALSE(stroke(kButton)) << name;
        world.StepFrames(30, kFrame);
        EXPECT_EQ(Position(), Vec2(0, 0)) << name;

        // The same stroke beside the button does move the view, up and right against the finger.
        EXPECT_TRUE(stroke(kCentre)) << name;
        EXPECT_GT(Position().x, 0.1f) << name;
        EXPECT_GT(Position().y, 0.1f) << name;
        EXPECT_EQ(object.transform().position().z, -10) << "a drag keeps the camera's z";
    }
}

TEST_F(FreeCamera, DraggingOneUnitRightAimsDragSpeedUnitsLeftAndSmoothsTowardIt) {
    ASSERT_EQ(free->dragSpeed, 3);
    // Through the input: the press at the centre is world (0, 0); one unit right is 192 pixels further.
    Mouse(true, kCentre, 0.1f);
    // The press takes the current position as its target, so the first frame moves nothing.
    EXPECT_EQ(Position(), Vec2(0, 0));
    MouseTo(kCentre + Vec2{kPixelsPerUnit, 0}, 0.1f);
    EXPECT_NEAR(Position().x, -3 * 0.1f, 1e-5f) << "lerp toward (-3, 0) by dragInterpolationSpeed * dt";
    EXPECT_NEAR(Position().y, 0, 1e-5f);
    Mouse(false, kCentre + Vec2{kPixelsPerUnit, 0}, 0.1f);
    EXPECT_FALSE(free->IsDragging());
    const Vec2 released = Position();
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(Position(), released) << "no drift once the finger is up";

    // Called directly the target holds still, so the approach is geometric at the smoothing rate.
    free->SetPosition({2, 1});
    free->dragInterpolationSpeed = 2;
    // With real input the world point is read through the moving view, so even a still finger
    // shifts the target as the camera moves; fixed points take that out. The drag of (1, 0) at
    // speed 3 aims from (2, 1) at (-1, 1).
    free->DragStart({5, 5});
    free->DragMove({6, 5});
    float rest = 3;  // from x = 2 to the target at -1
    for (int frame = 1; frame <= 8; ++frame) {
        // No pointer is down, so UpdateDragging returns early and the drag started by hand goes
        // on.
        world.Step(0.1f);
        // A fifth of the rest goes each frame: 3, 2.4, 1.92 and so on.
        rest *= 1 - 2 * 0.1f;
        EXPECT_NEAR(Position().x, -1 + rest, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(Position().y, 1, 1e-5f);
    }
    free->DragStop({6, 5});
    const Vec2 stopped = Position();
    world.Step(0.1f);
    EXPECT_EQ(Position(), stopped);
}

TEST_F(FreeCamera, PinchZoomsByTheChangeOfFingerDistanceAndStopsExactlyAtTheLimits) {
    struct Case {
        float zoomSpeed;
        float fromDistance;  // pixels between the fingers
        float toDistance;
        float want;
    };
    // Each case starts at size 4 and takes off (to - from) * zoomSpeed: 200 to 250 at 0.01 gives 4
    // - 0.5 = 3.5, and 300 to 240 gives 4 + 0.6 = 4.6.
    const Case cases[] = {
        {1, 200, 600, 3},                               // spread far beyond zoomMin
        {1, 600, 100, 5},                               // pinched far beyond zoomMax
        {0.01f, 200, 250, 3.5f}, {0.01f, 300, 180, 5},  // 4 + 1.2 just beyond zoomMax
        {0.01f, 300, 240, 4.6f},
    };
    int finger = 0;
    for (const Case& c : cases) {
        camera.orthographicSize = 4;
        free->zoomSpeed = c.zoomSpeed;
        const int a = ++finger;
        const int b = ++finger;
        // Both fingers land in the same step; a first one alone would start a drag.
        input.InjectTouch(a, TouchPhase::Began, kCentre - Vec2{c.fromDistance / 2, 0});
        input.InjectTouch(b, TouchPhase::Began, kCentre + Vec2{c.fromDistance / 2, 0});
        world.Step(kFrame);
        EXPECT_EQ(camera.orthographicSize, 4) << "fingers that just landed zoom nothing";
        input.InjectTouch(a, TouchPhase::Moved, kCentre - Vec2{c.toDistance / 2, 0});
        input.InjectTouch(b, TouchPhase::Moved, kCentre + Vec2{c.toDistance / 2, 0});
        world.Step(kFrame);
        // At a limit the clamp yields zoomMin or zoomMax itself, so the comparison can be exact;
        // between them the result is rounded.
        if (c.want == free->zoomMin || c.want == free->zoomMax) {
            EXPECT_EQ(camera.orthographicSize, c.want) << c.fromDistance << " -> " << c.toDistance;
        } else {
            EXPECT_NEAR(camera.orthographicSize, c.want, 1e-5f) << c.fromDistance << " -> " << c.toDistance;
        }
        EXPECT_EQ(Position(), Vec2(0, 0)) << "two fingers do not drag";
        input.InjectTouch(a, TouchPhase::Ended, kCentre - Vec2{c.toDistance / 2, 0});
        input.InjectTouch(b, TouchPhase::Ended, kCentre + Vec2{c.toDistance / 2, 0});
        // The lifted fingers must be gone before the next pair lands, as the zoom reads touches 0
        // and 1.
        world.StepFrames(2, kFrame);
    }

    free->enableZoom = false;
    camera.orthographicSize = 4;
    input.InjectTouch(100, TouchPhase::Began, kCentre - Vec2{100, 0});
    input.InjectTouch(101, TouchPhase::Began, kCentre + Vec2{100, 0});
    world.Step(kFrame);
    // Going from 200 to 500 pixels at the last zoomSpeed of 0.01 would take off 3 and end at
    // zoomMin, so a zoom could not go unnoticed.
    input.InjectTouch(101, TouchPhase::Moved, kCentre + Vec2{400, 0});
    world.Step(kFrame);
    EXPECT_EQ(camera.orthographicSize, 4);
}

TEST_F(FreeCamera, MoveToCompletesOnceInTheFrameItComesWithinOneHundredth) {
    const Vec2 target{4, 2};
    int completed = 0;
    free->MoveTo(target, [&] { ++completed; });
    EXPECT_TRUE(free->IsMoving());
    bool arrived = false;
    // The rest shrinks by a factor of 1 - 5 / 60 a frame, so the 4.47 units fall below 0.01 after
    // about 71 frames; 300 leave ample room.
    for (int frame = 0; frame < 300; ++frame) {
        world.Step(kFrame);
        const bool within = Vec2::Distance(Position(), target) < 0.01f;
        arrived = arrived || within;
        // The completion runs inside the step that arrives, so the count must already be 1 here
        // and must stay 1 afterwards.
        EXPECT_EQ(completed, arrived ? 1 : 0) << "frame " << frame;
    }
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(free->IsMoving());
    EXPECT_EQ(completed, 1);

    // A completion that sends the camera on keeps the next move's own completion.
    int second = 0;
    free->MoveTo({0, 0}, [&] { free->MoveTo({-3, 0}, [&] { ++second; }); });
    world.StepFrames(600, kFrame);
    EXPECT_EQ(second, 1);
    // The glide ends within 0.01 of its point and does not snap onto it, hence the tolerance.
    EXPECT_NEAR(Position().x, -3, 0.01f);
}

TEST_F(FreeCamera, AMoveCancelledBeforeArrivalNeverCompletes) {
    struct Case {
        const char* name;
        bool byDrag;
    };
    for (const Case c : {Case{"a drag", true}, Case{"MoveStop", false}}) {
        free->SetPosition({0, 0});
        int completed = 0;
        free->MoveTo({4, 2}, [&] { ++completed; });
        // Ten frames leave about 42 percent of the way, some 1.9 units, so the move is cut well
        // short of arrival.
        world.StepFrames(10, kFrame);
        ASSERT_TRUE(free->IsMoving()) << c.name;
        if (c.byDrag) {
            // Away from the button, as a press there would not start a drag.
            Mouse(true, {200, 200});
            EXPECT_TRUE(free->IsDragging());
            Mouse(false, {200, 200});
        } else {
            free->MoveStop();
        }
        EXPECT_FALSE(free->IsMoving()) << c.name;
        const Vec2 stopped = Position();
        world.StepFrames(300, kFrame);
        EXPECT_EQ(Position(), stopped) << c.name;
        EXPECT_GT(Vec2::Distance(Position(), {4, 2}), 1) << c.name;

        // The next move reaches its point; the cancelled completion stays dropped.
        free->MoveTo({4, 2});
        world.StepFrames(300, kFrame);
        EXPECT_NEAR(Vec2::Distance(Position(), {4, 2}), 0, 0.01f) << c.name;
        // Cancelling leaves the old callback stored; it is the next MoveTo that replaces it, here
        // with none.
        EXPECT_EQ(completed, 0) << c.name;
    }

    // Without enableMoving a move only resets the drag.
    free->enableMoving = false;
    int completed = 0;
    free->MoveTo({-4, 0}, [&] { ++completed; });
    EXPECT_FALSE(free->IsMoving());
    world.StepFrames(300, kFrame);
    EXPECT_NEAR(Position().x, 4, 0.01f);
    EXPECT_EQ(completed, 0);
}

TEST_F(FreeCamera, CameraBoundsAreTheViewInTheWorld) {
    free->SetPosition({3, -2});
    // No step is needed: the bounds are worked out from the transform and the size at the time of
    // the call.
    const Rect b = free->bounds();
    EXPECT_NEAR(b.x, 3 - 5.625f / 2, 1e-4f);
    EXPECT_NEAR(b.y, -2 - 5.0f, 1e-4f);
    EXPECT_NEAR(b.width, 5.625f, 1e-4f);
    EXPECT_NEAR(b.height, 10, 1e-4f);
    // Named with its class to get past the override in AreaCamera.
    EXPECT_EQ(free->FreeCameraComponent::GetAreaBounds(), Rect{}) << "the base area is empty at the origin";
}

TEST_F(FreeCamera, TheMouseWheelZoomsAsAPinchWould) {
    camera.orthographicSize = 4;
    free->zoomSpeed = 0.01f;
    input.InjectWheel({0, 1});  // one notch: fingers 40 pixels further apart
    world.Step(kFrame);
    EXPECT_NEAR(camera.orthographicSize, 3.6f, 1e-5f);
    world.Step(kFrame);
    EXPECT_NEAR(camera.orthographicSize, 3.6f, 1e-5f) << "the wheel only turned once";
    // Ten notches back add 4 to the size, giving 7.6, which the clamp cuts to zoomMax.
    input.InjectWheel({0, -10});
    world.Step(kFrame);
    EXPECT_EQ(camera.orthographicSize, free->zoomMax);
}

TEST_F(FreeCamera, ClampKeepsTheViewInsideAndPinsWhereTheAreaIsSmallerThanTheView) {
    // The view is 5.625 x 10: half 2.8125 x 5.
    struct Case {
        Rect area;
        Vec2 in;
        Vec2 want;
    };
    // For the 40 x 40 area the centre may lie within -17.1875 to 17.1875 in x and -15 to 15 in y,
    // the area's edges less half the view.
    const Case cases[] = {
        {{-20, -20, 40, 40}, {1, 2}, {1, 2}},              // well inside stays
        {{-20, -20, 40, 40}, {30, -30}, {17.1875f, -15}},  // beyond the upper x and lower y
        {{-20, -20, 40, 40}, {-30, 30}, {-17.1875f, 15}},
        // A 2 x 4 area: the lower x bound is 2.8125, the upper -0.8125; y: 5 and -1. The bounds cross, and
        // the view stays on the lower ones wherever it was.
        {{0, 0, 2, 4}, {-5, -5}, {2.8125f, 5}},
        {{0, 0, 2, 4}, {1, 1}, {2.8125f, 5}},
        {{0, 0, 2, 4}, {2.8125f, 5}, {2.8125f, 5}},
        {{0, 0, 2, 4}, {9, 9}, {2.8125f, 5}},
        {{-20, 0, 40, 4}, {30, 1}, {17.1875f, 5}},  // only the y axis is too small
    };
    for (const Case& c : cases) {
        free->area = c.area;
        const Vec2 got = free->ClampPositionToArea(c.in);
        EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.in.x << ", " << c.in.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-4f) << c.in.x << ", " << c.in.y;
    }
}

TEST_F(FreeCamera, AViewLargerThanItsAreaStaysPutFrameAfterFrame) {
    free->area = {0, 0, 2, 4};
    free->SetPosition({1, 1});
    for (int frame = 0; frame < 4; ++frame) {
        world.Step(kFrame);
        // The first frame moves the view from (1, 1) to the lower bounds 0 + 2.8125 and 0 + 5; the
        // later ones must leave it there.
        EXPECT_NEAR(Position().x, 2.8125f, 1e-4f) << frame;
        EXPECT_NEAR(Position().y, 5, 1e-4f) << frame;
    }
}

TEST_F(FreeCamera, TheClampRunsEveryFrameSoAZoomOutPushesTheViewBackInside) {
    free->area = {-10, -10, 20, 20};
    camera.orthographicSize = 3;  // view 3.375 x 6
    free->SetPosition({8, 6});
    // At size 3 the centre may go up to (8.3125, 7), so (8, 6) is inside and stays.
    world.Step(kFrame);
    EXPECT_NEAR(Position().x, 8, 1e-5f);
    EXPECT_NEAR(Position().y, 6, 1e-5f);
    free->Zoom(-2);  // size 5, view 5.625 x 10
    EXPECT_EQ(camera.orthographicSize, 5);
    // Zoom changes the size at once but not the position; this step's clamp brings the view to the
    // new limits of 10 - 2.8125 and 10 - 5.
    world.Step(kFrame);
    EXPECT_NEAR(Position().x, 10 - 2.8125f, 1e-4f);
    EXPECT_NEAR(Position().y, 5, 1e-4f);
    EXPECT_EQ(object.transform().position().z, -10);

    // Without movement nothing is written, the clamp included.
    free->enableMovement = false;
    free->SetPosition({9.5f, 9.5f});
    world.Step(kFrame);
    // This lies outside the limits of (7.1875, 5), so a clamp would have shown.
    EXPECT_EQ(Position(), Vec2(9.5f, 9.5f));
}

}  // namespace
}  // namespace Modules::Framework::Camera
