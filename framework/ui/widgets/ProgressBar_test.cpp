/*
 * Checks that the bar passes its progress to the fill image on each world step, including values
 * outside 0 to 1 and a bar that gets its image late.
 */
#include "framework/ui/widgets/ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace Modules::Framework::UI::Widgets {
namespace {

TEST(ProgressBar, FillsItsImageWithTheProgressKeptWithinZeroToOneEachFrame) {
    Engine::World world;
    auto& fill = world.CreateObject("Fill").AddComponent<Engine::Image>();
    auto& bar = world.CreateObject("Bar").AddComponent<ProgressBar>();
    bar.imageFill.Set(&fill);
    struct Case {
        float progress;
        float fill;
    };
    // Progress 3 must give 1 and -0.5 must give 0. ProgressBar hands the value on unchanged, so
    // the limit is applied by SetFillAmount.
    for (const Case& c :
         {Case{0.25f, 0.25f}, Case{1, 1}, Case{3, 1}, Case{-0.5f, 0}, Case{0, 0}, Case{0.7f, 0.7f}}) {
        bar.progress = c.progress;
        world.Step(0.1f);
        EXPECT_FLOAT_EQ(fill.fillAmount, c.fill) << c.progress;
    }
}

TEST(ProgressBar, WithoutAFillImageItJustWaits) {
    Engine::World world;
    auto& bar = world.CreateObject("Bar").AddComponent<ProgressBar>();
    bar.progress = 0.5f;
    world.StepFrames(3, 0.1f);
    auto& fill = world.CreateObject("Fill").AddComponent<Engine::Image>();
    bar.imageFill.Set(&fill);
    // The image is looked up again on each update, so one set late shows 0.5 after a single step.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);
}

}  // namespace
}  // namespace Modules::Framework::UI::Widgets
