#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/ui/animations/PumpAnimation.h"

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
    EXPECT_EQ(completed, 3);
}

}  // namespace
}  // namespace Modules::Framework::UI::Animations
