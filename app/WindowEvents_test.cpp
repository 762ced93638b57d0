/*
 * Checks the path from SDL events to the engine's state, mostly without a window: small builders
 * fill in events, the fixture passes them to Handle, and a world step makes the injected input
 * readable through Input. Pause, quit and screen size are checked straight after sending, as they
 * change without a step. The last test opens a real window on SDL's offscreen driver and runs
 * whole frames through RunWindowed, to compare screen, renderer and canvas layout after resizes.
 */
#include "app/WindowEvents.h"

#include <SDL_render.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "app/WindowedRunner.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

// Remembers the pause notifications the game would save on.
class PauseProbe : public Engine::Component {
public:
    // Every call is kept in order, so a repeated notification would show up as an extra entry.
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    void OnApplicationQuit() override { quit = true; }
    std::vector<bool> seen;
    bool quit = false;
};

// SDL_Event is a union, so only the member that belongs to the type may be filled in. For a motion
// event the button argument is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// x and y are fractions from 0 to 1 measured from the top left. The default device 1 differs from
// SDL_MOUSE_TOUCHID, so Handle treats the event as a real touch.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The window id stays 0, which matches no SDL window, so a size change sent this way makes Handle
// fall back on data1 and data2.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Each test gets a fresh world and an empty finger map. The world is declared first because input
// refers to a system inside it.
class WindowEventsTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Input& input = world.System<Engine::Input>();  // the default 1080 x 1920 screen
    WindowEvents events;

    void Send(const SDL_Event& e) { events.Handle(e, world); }
};

TEST_F(WindowEventsTest, MousePositionsTurnUpsideDownIntoTheEnginesScreen) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0));
    world.Step(0.01f);
    EXPECT_TRUE(input.GetMouseButtonDown(Engine::Input::kLeftButton));
    EXPECT_EQ(input.mousePosition(), (Engine::Vec2{10.5f, 1919.5f}));  // SDL's top row is the engine's top

    // Two button events go in before one step: both changes must be visible in that frame, and the
    // later position wins.
    Send(Mouse(SDL_MOUSEBUTTONUP, 10, 0));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 1079, 1919, SDL_BUTTON_RIGHT));
    world.Step(0.01f);
    EXPECT_TRUE(input.GetMouseButtonUp(Engine::Input::kLeftButton));
    EXPECT_TRUE(input.GetMouseButtonDown(Engine::Input::kRightButton));
    EXPECT_EQ(input.mousePosition(), (Engine::Vec2{1079.5f, 0.5f}));

    Send(Mouse(SDL_MOUSEMOTION, 540, 960));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Handle reads the precise wheel fields, so the whole-number ones can stay 0.
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    world.Step(0.01f);
    EXPECT_EQ(input.mousePosition(), (Engine::Vec2{540.5f, 959.5f}));
    EXPECT_EQ(input.mouseScrollDelta(), (Engine::Vec2{0, -2}));
}

TEST_F(WindowEventsTest, TouchesGetSmallFingerIdsAndTheirMouseEchoesAreDropped) {
    // The large SDL number must come out as id 0. The position is 0.5 * 1080 = 540 across and 0.25
    // * 1920 = 480 down, which is 1440 from the bottom.
    Send(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    Send(
        Mouse(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    Send(Finger(SDL_FINGERDOWN, 77, 0.0f, 1.0f));
    world.Step(0.01f);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, (Engine::Vec2{540, 1440}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, (Engine::Vec2{0, 0}));
    // Neither the button nor the mouse itself may show, so the echo left no trace in the input at
    // all.
    EXPECT_FALSE(input.GetMouseButton(Engine::Input::kLeftButton));
    EXPECT_FALSE(input.mousePresent());

    // The first finger lifts; the next one down takes its free id.
    Send(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    // This step uses up the ended touch, so the next count holds only finger 77 and the new one.
    world.Step(0.01f);
    Send(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // the mouse reported as a touch
    world.Step(0.01f);
    ASSERT_EQ(input.touchCount(), 2);
    // Finger 77 keeps id 1 although 0 was freed, and now comes first: a touch's index is not its
    // finger id.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).position, (Engine::Vec2{270, 960}));
}

TEST_F(WindowEventsTest, KeysWithoutTheirRepeats) {
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    world.Step(0.01f);
    EXPECT_TRUE(input.GetKeyDown(Engine::Key::Space));
    // The repeat must not count as a new press: GetKeyDown turns false in this frame while GetKey
    // stays true.
    Send(Key(SDL_KEYDOWN, SDLK_SPACE, 1));
    Send(Key(SDL_KEYDOWN, SDLK_CAPSLOCK));  // not a key the game uses
    world.Step(0.01f);
    EXPECT_FALSE(input.GetKeyDown(Engine::Key::Space));
    EXPECT_TRUE(input.GetKey(Engine::Key::Space));
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    world.Step(0.01f);
    EXPECT_TRUE(input.GetKeyUp(Engine::Key::Space));
}

TEST_F(WindowEventsTest, FocusPausesAndResumesTheGameAndClosingTheWindowQuitsIt) {
    auto& probe = world.CreateObject("Probe").AddComponent<PauseProbe>();
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(world.paused());
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // told twice, paused once
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(world.paused());
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Send(background);
    // Four events leave three entries: the second focus loss finds the world already paused and
    // adds none.
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false, true}));

    // The world is still paused from the background event here, so quitting has to reach
    // components without a frame running.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(probe.quit);
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The check is nested because a compiler without __has_feature could not parse the call in the
// same condition as the defined test.
#define APIARY_HAS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef APIARY_HAS_ADDRESS_SANITIZER
// Gives the macro a value in every build, so the skip condition below can use it directly.
#define APIARY_HAS_ADDRESS_SANITIZER 0
#endif

namespace {

// Sizes are cut to whole pixels: 0.9 * 1040 = 936 high gives 526.5 wide, hence 526. In the narrow
// case 0.9 * 800 = 720 wide gives 1280 high.
TEST(WindowSize, PortraitAtNineTenthsOfTheUsableHeightUnlessTheDisplayIsTooNarrow) {
    const struct {
        int usableWidth, usableHeight;
        WindowSize size;
    } cases[] = {
        {1920, 1040, {526, 936}},
        {3840, 2100, {1063, 1890}},
        {800, 2000, {720, 1280}},  // 1800 high would be 1012 wide: the width decides
        {0, 0, {540, 960}},        // unknown display: half the reference screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowSizeFor(c.usableWidth, c.usableHeight), c.size)
            << c.usableWidth << " x " << c.usableHeight;
}

// A resize reported by the window makes the screen its new size; mouse positions and a scaled canvas
// follow from the next event and frame on.
TEST_F(WindowEventsTest, AResizedWindowResizesTheScreen) {
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::CanvasScaler>();
    auto& panel = world.CreateObject("Panel", &canvas).AddComponent<Engine::RectTransform>();
    // At 540 x 960 the canvas scales by one half, so the panel becomes 200 x 100. Centred, it
    // starts at (540 - 200) / 2 = 170 and (960 - 100) / 2 = 430.
    panel.size = {400, 200};

    SDL_Event resized = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    resized.window.data1 = 540;
    resized.window.data2 = 960;
    Send(resized);
    EXPECT_EQ(input.screen().width(), 540);
    EXPECT_EQ(input.screen().height(), 960);
    Send(Mouse(SDL_MOUSEMOTION, 10, 0));
    world.Step(0.01f);
    EXPECT_EQ(input.mousePosition(), (Engine::Vec2{10.5f, 959.5f}));
    EXPECT_EQ(panel.screenRect(), (Engine::Rect{170, 430, 200, 100}));
}

// A real window, on SDL's display-less driver: the screen takes the window's size in pixels when the game
// starts in it and again after every resize, and frames keep drawing at each size.
TEST(GameWindow, TheScreenFollowsTheWindowThroughResizes) {
#if defined(__SANITIZE_ADDRESS__) || APIARY_HAS_ADDRESS_SANITIZER
    GTEST_SKIP() << "the GL driver that SDL's offscreen video loads keeps allocations past its unloading, "
                    "which the leak check counts against the test";
#endif
    // The software renderer, so that no graphics card is involved.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Both variables must be set before the window is created, as SDL picks its drivers then. They
    // are unset right after so that later tests don't inherit them.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    std::string error;
    auto window = Engine::SdlRenderer::CreateWindowed("test", 300, 500, 1080, 1920, error);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    if (window == nullptr)
        GTEST_SKIP() << "no window on SDL's offscreen driver: " << error;
    {
        Engine::World world;
        // Taken before the move below, which empties the pointer. The world's render system then
        // owns the renderer, so this reference must not outlive the world.
        Engine::SdlRenderer& drawing = *window;
        Engine::RenderSystem::Of(world).SetRenderer(std::move(window));  // draws at the end of every frame
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::CanvasScaler>();
        auto& panel = world.CreateObject("Panel", &canvas).AddComponent<Engine::RectTransform>();
        panel.size = {1080, 1920};
        const auto never = [] { return false; };

        int w = 0;
        int h = 0;
        // The expected size is asked of the renderer rather than taken as 300 x 500, since pixels
        // need not equal the requested window size.
        SDL_GetRendererOutputSize(SDL_GetRenderer(drawing.window()), &w, &h);
        RunWindowed(world, drawing, 2, std::nullopt, never);
        EXPECT_EQ(Engine::Screen::Of(world).width(), w);
        EXPECT_EQ(Engine::Screen::Of(world).height(), h);

        // One landscape and one portrait size, so the layout is tried with either side as the
        // tighter one.
        for (const auto& [width, height] : {std::pair{600, 400}, std::pair{270, 480}}) {
            SDL_SetWindowSize(drawing.window(), width, height);
            // RunWindowed measures the window on entry, before it polls events, so the new size
            // already applies to the first of these two frames.
            RunWindowed(world, drawing, 2, std::nullopt, never);
            SDL_GetRendererOutputSize(SDL_GetRenderer(drawing.window()), &w, &h);
            ASSERT_EQ(Engine::Screen::Of(world).width(), w) << width;
            ASSERT_EQ(Engine::Screen::Of(world).height(), h) << width;
            EXPECT_EQ(drawing.width(), w);  // the renderer drew the new screen one to one
            EXPECT_EQ(drawing.height(), h);
            // The full-reference panel at the new scale, centred.
            const float factor =
                Engine::CanvasScaler{}.ScaleFactor({static_cast<float>(w), static_cast<float>(h)});
            // The expected scale comes from a default CanvasScaler, like the one on the canvas;
            // the tolerance absorbs float rounding.
            EXPECT_NEAR(panel.screenRect().height, 1920 * factor, 1e-2f) << width;
        }
    }
}

}  // namespace
