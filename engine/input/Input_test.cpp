/*
 * Plays the part of the window: injects raw events into a fresh World, steps it and compares what
 * the queries answer in each frame. Because injected events only take effect in a step, each
 * world.Step(0.1f) stands for one frame, and the order of injections and steps is what these tests
 * are about. The last two tests leave the event queue aside and check the SDL key mapping and the
 * size rules of Screen.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/input/SdlKeys.h"

#include <SDL_keycode.h>

namespace Engine {
namespace {

// The three answers for one button or key, read together: a press gives true, true, false in its
// frame, and a release false, false, true.
struct Frame {
    bool down;
    bool held;
    bool up;
};

Frame MouseLeft(const Input& in) {
    return {in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0)};
}
Frame KeyState(const Input& in, Key k) {
    return {in.GetKeyDown(k), in.GetKey(k), in.GetKeyUp(k)};
}

// The checks fail on lines inside this helper, so `where` is printed to tell which frame of the
// test was meant.
void ExpectFrame(const Frame& f, bool down, bool held, bool up, const std::string& where) {
    EXPECT_EQ(f.down, down) << where;
    EXPECT_EQ(f.held, held) << where;
    EXPECT_EQ(f.up, up) << where;
}

TEST(Input, MouseButtonIsDownOneFrameHeldUntilReleasedAndUpOneFrame) {
    World world;
    Input& in = world.System<Input>();
    in.InjectMouseButton(0, true, {10, 20});
    // Still all false, as the injection has only queued a move and a press.
    ExpectFrame(MouseLeft(in), false, false, false, "injected, before the next frame");
    world.Step(0.1f);
    ExpectFrame(MouseLeft(in), true, true, false, "frame of the press");
    EXPECT_EQ(in.mousePosition(), (Vec2{10, 20}));
    world.Step(0.1f);
    ExpectFrame(MouseLeft(in), false, true, false, "held");
    in.InjectMouseButton(0, false);
    world.Step(0.1f);
    ExpectFrame(MouseLeft(in), false, false, true, "frame of the release");
    world.Step(0.1f);
    ExpectFrame(MouseLeft(in), false, false, false, "after");
    EXPECT_FALSE(in.GetMouseButton(1));  // other buttons untouched
}

TEST(Input, PressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    World world;
    Input& in = world.System<Input>();
    in.InjectKey(Key::U, true);
    in.InjectKey(Key::U, false);
    in.InjectKey(Key::J, true);  // queued behind the release, so it waits with it
    world.Step(0.1f);
    ExpectFrame(KeyState(in, Key::U), true, true, false, "first frame");
    EXPECT_FALSE(in.GetKey(Key::J));
    // This step clears the down flag of U, so the waiting release now goes through. J is another
    // key and can follow in the same frame.
    world.Step(0.1f);
    ExpectFrame(KeyState(in, Key::U), false, false, true, "second frame");
    EXPECT_TRUE(in.GetKeyDown(Key::J));
    world.Step(0.1f);
    ExpectFrame(KeyState(in, Key::U), false, false, false, "third frame");
    EXPECT_TRUE(in.GetKey(Key::J));
}

TEST(Input, RepeatsUnmatchedReleasesAndUnknownKeysChangeNothing) {
    World world;
    Input& in = world.System<Input>();
    in.InjectKey(Key::Space, true);
    world.Step(0.1f);
    in.InjectKey(Key::Space, true);  // auto-repeat of a held key
    in.InjectKey(Key::Escape, false);
    in.InjectKey(Key::Unknown, true);
    in.InjectMouseButton(42, true);  // a button we do not track
    // None of the four events may hold up the queue or set a flag. For Space the step also clears
    // down from the frame before, which leaves only held.
    world.Step(0.1f);
    ExpectFrame(KeyState(in, Key::Space), false, true, false, "repeat");
    ExpectFrame(KeyState(in, Key::Escape), false, false, false, "unmatched release");
    EXPECT_FALSE(in.GetKey(Key::Unknown));
    EXPECT_FALSE(in.GetMouseButton(42));
    EXPECT_FALSE(in.GetMouseButton(-1));
}

TEST(Input, ComponentsSeeTheFramesInputInTheirUpdate) {
    // Records what a component sees in its Update, which shows that input is applied earlier in
    // the same step. The key goes down before the second step, so the three entries are false,
    // true and false, the last because the key is by then merely held.
    struct Reader : Component {
        std::vector<bool> downs;
        void Update() override { downs.push_back(world().System<Input>().GetKeyDown(Key::A)); }
    };
    World world;
    auto& reader = world.CreateObject("R").AddComponent<Reader>();
    world.Step(0.1f);
    world.System<Input>().InjectKey(Key::A, true);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(reader.downs, (std::vector<bool>{false, true, false}));
}

TEST(Input, TouchesGoThroughTheirPhasesAndLeaveAfterTheFrameTheyEnd) {
    World world;
    Input& in = world.System<Input>();
    in.InjectTouch(3, TouchPhase::Began, {100, 100});
    world.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);

    in.InjectTouch(5, TouchPhase::Began, {500, 500});
    world.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 2);
    // Finger 3 had no event in this step, so it keeps the Stationary phase that every frame starts
    // with.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(1).fingerId, 5);  // in the order the fingers went down

    // From (100, 100) the first move adds (10, -10) and the second (10, 5), which makes the delta
    // of (20, -5) expected below.
    in.InjectTouch(3, TouchPhase::Moved, {110, 90});
    in.InjectTouch(3, TouchPhase::Moved, {120, 95});
    world.Step(0.1f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{120, 95}));
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{20, -5}));  // both moves of the frame

    in.InjectTouch(3, TouchPhase::Ended, {120, 95});
    world.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // The finger was lifted where it last stood, and the (20, -5) of the previous frame must not
    // linger.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{}));
    world.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 1);
    // Finger 5 has moved up from index 1 to 0: an index is good for one frame only, while the
    // finger id keeps naming the same touch.
    EXPECT_EQ(in.GetTouch(0).fingerId, 5);
    EXPECT_EQ(in.FindTouch(3), nullptr);
}

TEST(Input, TapWithinOneFrameBeginsInOneFrameAndEndsInTheNext) {
    World world;
    Input& in = world.System<Input>();
    // Each of these events changes finger 0, so they need three frames. In the third, the ended
    // touch is removed first and the new one added, which keeps the count at 1 throughout.
    in.InjectTouch(0, TouchPhase::Began, {1, 1});
    in.InjectTouch(0, TouchPhase::Ended, {2, 2});
    in.InjectTouch(0, TouchPhase::Began, {3, 3});  // a second tap of the same finger
    world.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    world.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{2, 2}));
    world.Step(0.1f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{3, 3}));
}

TEST(Input, MovesAndEndsOfUnknownFingersAreIgnored) {
    World world;
    Input& in = world.System<Input>();
    // The first two are queued but find no touch to act on; the Stationary one is not even queued.
    in.InjectTouch(9, TouchPhase::Moved, {1, 1});
    in.InjectTouch(9, TouchPhase::Ended, {1, 1});
    in.InjectTouch(9, TouchPhase::Stationary, {1, 1});
    world.Step(0.1f);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, WheelAddsUpWithinAFrameAndResets) {
    World world;
    Input& in = world.System<Input>();
    EXPECT_FALSE(in.mousePresent());
    // The two notches add up to (0, 3), and a wheel event alone is enough to make the mouse count
    // as present.
    in.InjectWheel({0, 1});
    in.InjectWheel({0, 2});
    world.Step(0.1f);
    EXPECT_EQ(in.mouseScrollDelta(), (Vec2{0, 3}));
    EXPECT_TRUE(in.mousePresent());
    world.Step(0.1f);
    EXPECT_EQ(in.mouseScrollDelta(), (Vec2{}));
}

TEST(Input, SdlKeyCodesMapOntoOurKeys) {
    // Takes both ends of the letters, digits and function keys, two codes that share Key::Return,
    // and two that have no key here.
    const struct {
        std::int32_t sdl;
        Key key;
    } cases[] = {
        {SDLK_a, Key::A},
        {SDLK_u, Key::U},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Alpha0},
        {SDLK_9, Key::Alpha9},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_LEFT, Key::LeftArrow},
        {SDLK_RALT, Key::RightAlt},
        {SDLK_F13, Key::Unknown},
        {SDLK_CAPSLOCK, Key::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromSdlKeycode(c.sdl), c.key) << c.sdl;
}

TEST(Screen, PortraitPhoneByDefaultSetByTheWindowNeverZero) {
    World world;
    Screen& screen = Screen::Of(world);
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 1920);
    screen.SetSize(800, 600);
    // Current() returns a copy, so it is called anew after the resize; it finds this size only
    // because `world` is the current world.
    EXPECT_EQ(Screen::Current().width(), 800);
    EXPECT_FLOAT_EQ(Screen::Current().aspect(), 800.0f / 600.0f);
    // Zero and negative sizes both become 1, which keeps aspect() free of a division by zero.
    screen.SetSize(0, -5);
    EXPECT_EQ(screen.width(), 1);
    EXPECT_EQ(screen.height(), 1);
    World other;  // each world has its own
    EXPECT_EQ(Screen::Of(other).width(), 1080);
}

}  // namespace
}  // namespace Engine
