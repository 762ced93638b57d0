/*
 * Checks the popup animations by stepping a world in 0.05 s slices and reading the scale or
 * position they leave behind. Completions are counted in one variable per test, so the expected
 * totals add up from one block to the next and the blocks can't be reordered freely.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/animations/PumpAnimation.h"
#include "framework/ui/animations/SlideAnimation.h"

namespace Modules::Framework::UI::Animations {
namespace {

TEST(PumpAnimation, PumpsUpAndBackThenCompletesOnce) {
    Engine::World world;
    auto& button = world.CreateObject("Button");
    auto& pump = world.CreateObject("Pump").AddComponent<PumpAnimation>();
    pump.animateTransform.Set(&button);
    int completed = 0;
    pump.Play([&] { ++completed; });

    world.StepSeconds(0.3f, 0.05f);
    EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-4);
    EXPECT_NEAR(button.transform().localScale().z, 1.1f, 1e-4);
    EXPECT_EQ(completed, 0);
    world.StepSeconds(0.2f, 0.05f);
    EXPECT_NEAR(button.transform().localScale().y, 1.0f, 1e-4);
    EXPECT_EQ(completed, 1);
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(completed, 1);

    // Nothing to animate: done at once; the base animation too.
    auto& empty = world.CreateObject("Empty").AddComponent<PumpAnimation>();
    empty.Play([&] { ++completed; });
    world.CreateObject("Base").AddComponent<UIAnimation>().Play([&] { ++completed; });
    // One from the pump that ran, plus one each from the pump without a target and the base
    // animation.
    EXPECT_EQ(completed, 3);
}

TEST(SlideAnimations, InFromOneScreenLeftWithABounceAndOutAgain) {
    Engine::World world;
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::RectTransform>();
    auto& wrapperObject = world.CreateObject("Wrapper", &canvas);
    auto& wrapper = wrapperObject.AddComponent<Engine::RectTransform>();
    wrapper.SetPosition({540, 960});

    // Made after the wrapper is placed: that is the place it remembers.
    auto detached = world.CreateDetached("Animations");
    auto& in = detached->AddComponent<SlideInAnimation>();
    auto& out = detached->AddComponent<SlideOutAnimation>();
    in.wrapper.Set(&wrapper);
    out.wrapper.Set(&wrapper);
    // Both wrapper references are set while the object is still detached, so Awake finds the
    // rectangle when the object joins the world.
    world.Adopt(std::move(detached), &canvas);

    int done = 0;
    in.Play([&] { ++done; });
    // No step has run yet: Play itself puts the wrapper at its starting point.
    EXPECT_FLOAT_EQ(wrapper.position().x, 540 - 1080);
    world.StepSeconds(0.25f, 0.05f);
    // The curve gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625, so x is about 286.9.
    EXPECT_NEAR(wrapper.position().x, 540 - 1080 + 0.765625f * 1080, 0.5f);  // out-bounce at half time
    EXPECT_FLOAT_EQ(wrapper.position().y, 960);
    world.StepSeconds(0.25f, 0.05f);
    EXPECT_NEAR(wrapper.position().x, 540, 1e-3);
    EXPECT_EQ(done, 1);

    out.Play([&] { ++done; });
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(wrapper.position().x, 540 - 1080, 1e-3);
    EXPECT_EQ(done, 2);

    // Playing again stops the running slide: only the new one completes.
    in.Play([&] { done += 10; });
    world.StepSeconds(0.1f, 0.05f);
    out.Play([&] { done += 100; });
    world.StepSeconds(1.0f, 0.05f);
    // The total was 2 and only the second slide adds its 100; a 10 here would mean the stopped
    // slide had completed too.
    EXPECT_EQ(done, 102);

    // Without a wrapper there is nothing to slide, so the completion runs inside Play.
    auto& bare = world.CreateObject("Bare").AddComponent<SlideInAnimation>();
    bare.Play([&] { ++done; });
    EXPECT_EQ(done, 103);
}

}  // namespace
}  // namespace Modules::Framework::UI::Animations
