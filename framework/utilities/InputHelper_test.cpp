/*
 * Runs InputHelper against a real world with injected mouse and touch input. The fixture puts a
 * button on a canvas and a Probe in the scene; Press, Release and Finger inject one event, step
 * one frame and return what the Probe heard in its Update. Asking inside the frame matters because
 * the mouse answer holds only in the frame its button goes down. A separate test leaves out the
 * PointerDispatcher.
 */
#include "framework/utilities/InputHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Framework::Utilities {
namespace {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vec2;

// Asks in its own Update, the way the world's components ask, through both forms.
struct Probe : Engine::Component {
    std::vector<bool> answers;
    void Update() override {
        // World::Current() has to be this component's own world during Update, so both overloads
        // must agree.
        const bool current = InputHelper::IsPointerOverUI();
        EXPECT_EQ(current, InputHelper::IsPointerOverUI(world()));
        answers.push_back(current);
    }
    // False until the first Update has run, so a probe that never asked cannot pass for a hit.
    bool Last() const { return !answers.empty() && answers.back(); }
};

// A 200 x 200 pixel button around kButton on a 1080 x 1920 screen.
class PointerOverUI : public ::testing::Test {
protected:
    // The button lies 600 from the screen centre (540, 960), hence (540, 1560). It spans 1460 to
    // 1660 in y, so kOpen at 400 misses it.
    static constexpr Vec2 kButton{540, 1560};
    static constexpr Vec2 kOpen{540, 400};

    // Declared first because the references below are initialised from it, and members are
    // initialised in declaration order.
    Engine::World world;
    Engine::PointerDispatcher& dispatcher = world.System<Engine::PointerDispatcher>();
    Input& input = world.System<Input>();
    Probe& probe = world.CreateObject("Probe").AddComponent<Probe>();

    void SetUp() override {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& button = world.CreateObject("Button", &canvas);
        auto& rect = button.AddComponent<Engine::RectTransform>();
        rect.size = {200, 200};
        rect.SetAnchoredPosition({0, 600});
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>();
    }

    bool Frame() {
        world.Step(1.0f / 60);
        return probe.Last();
    }
    bool Press(Vec2 at) {
        input.InjectMouseButton(Input::kLeftButton, true, at);
        return Frame();
    }
    bool Release(Vec2 at) {
        input.InjectMouseButton(Input::kLeftButton, false, at);
        return Frame();
    }
    bool Finger(int id, TouchPhase phase, Vec2 at) {
        input.InjectTouch(id, phase, at);
        return Frame();
    }
};

TEST_F(PointerOverUI, MouseCountsOnlyInTheFrameItsButtonGoesDownOverTheInterface) {
    input.InjectMouseMove(kButton);
    EXPECT_FALSE(Frame()) << "hovering is not pressing";
    EXPECT_TRUE(Press(kButton));
    EXPECT_FALSE(Frame()) << "held, no longer going down";
    EXPECT_FALSE(Release(kButton));
    EXPECT_FALSE(Press(kOpen));
    EXPECT_FALSE(Release(kOpen));
}

TEST_F(PointerOverUI, AnyTouchOverTheInterfaceCountsWhileItLasts) {
    // Finger 1 stays down on open ground until the last line, so finger 2 is found only if the
    // search goes on past the first touch.
    EXPECT_FALSE(Finger(1, TouchPhase::Began, kOpen));
    EXPECT_TRUE(Finger(2, TouchPhase::Began, kButton)) << "the second touch in order is over the button";
    EXPECT_TRUE(Frame()) << "a held touch still counts";
    EXPECT_TRUE(Finger(2, TouchPhase::Ended, kButton)) << "a touch is listed in the frame it ends";
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Finger(1, TouchPhase::Ended, kOpen));
}

TEST_F(PointerOverUI, TouchesDecideEvenWhenTheMouseGoesDownOverTheInterface) {
    input.InjectTouch(1, TouchPhase::Began, kOpen);
    input.InjectMouseButton(Input::kLeftButton, true, kButton);
    EXPECT_FALSE(Frame());
    input.InjectTouch(1, TouchPhase::Ended, kOpen);
    input.InjectMouseButton(Input::kLeftButton, false, kButton);
    // This frame uses up the end of the touch and the release of the mouse button, so the next
    // press is a fresh one with no touch listed.
    Frame();
    EXPECT_TRUE(Press(kButton)) << "without touches the mouse decides again";
}

TEST(PointerOverUINoDispatcher, NothingIsOverAnInterfaceNoPointerReaches) {
    EXPECT_FALSE(InputHelper::IsPointerOverUI()) << "no world at all";
    Engine::World world;
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& panel = world.CreateObject("Panel", &canvas);
    panel.AddComponent<Engine::RectTransform>().size = {2000, 2000};
    panel.AddComponent<Engine::Image>();
    world.System<Input>().InjectMouseButton(Input::kLeftButton, true, {540, 960});
    world.Step(0.1f);
    // Shows that the press did arrive, so the false below comes from the lack of a dispatcher and
    // not from lost input.
    ASSERT_TRUE(world.System<Input>().GetMouseButtonDown(Input::kLeftButton));
    EXPECT_FALSE(InputHelper::IsPointerOverUI(world));
}

}  // namespace
}  // namespace Modules::Framework::Utilities
