/*
 * Checks the fades on a real world stepped in slices of 0.05 s, the same length as the default
 * updateInterval. The fixture puts a text and its fade on one object and notes the world time of
 * each completion, so the tests can check both when a fade ends and how often it says so. A
 * separate test covers the image kind.
 */
#include "framework/ui/utilities/FadeComponent.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace Modules::Framework::UI::Utilities {
namespace {

class FadeTest : public ::testing::Test {
protected:
    FadeTest() {
        auto& object = world.CreateObject("Label");
        text = &object.AddComponent<Engine::Text>();
        text->color = Engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
        fade = &object.AddComponent<TextFadeComponent>();
        fade->text.Set(text);
        fade->onFadeComplete.Add([this] { completions.push_back(world.time().time); }, &listening);
    }
    Engine::World world;
    Engine::Text* text = nullptr;
    TextFadeComponent* fade = nullptr;
    std::vector<float> completions;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(FadeTest, FadesOverTheDurationInStepsAndCompletesOnce) {
    fade->StartFade(1, 0, 2);
    EXPECT_TRUE(fade->IsFading());
    EXPECT_FLOAT_EQ(text->color.a, 1);
    world.StepSeconds(1.0f, 0.05f);
    // At a rate of 1/2 the alpha is near 0.5 after 1 s; the tolerance covers two steps of 0.025.
    EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(text->color.r, 0.2f);  // only the alpha changes
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_NEAR(text->color.a, 0.0f, 0.03f);
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(text->color.a, 0, 1e-4);  // the fade ends once within 0.0001 of its end
    ASSERT_EQ(completions.size(), 1u);
    // The alpha arrives at about 2 s and the next step, 0.05 s later, notices it and raises the
    // event.
    EXPECT_NEAR(completions[0], 2.05f, 0.1f);
    EXPECT_FALSE(fade->IsFading());
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(FadeTest, RestartingInterruptsTheRunningFadeAndDefaultsTakeTenSeconds) {
    fade->StartFade(1, 0, 2);
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_TRUE(completions.empty());
    // The first StartFade stored its own values in these fields, 0.5 as the rate, so they are set
    // again before the call that reads them.
    fade->alphaStart = 0;
    fade->alphaEnd = 1;
    fade->fadeRate = 0.1f;
    fade->StartFade();
    EXPECT_EQ(completions.size(), 1u);  // the interrupted fade
    // A rate of 0.1 needs 1 / 0.1 = 10 s: the fade still runs at 9 s and has ended by 10.2 s.
    world.StepSeconds(9.0f, 0.05f);
    EXPECT_TRUE(fade->IsFading());
    world.StepSeconds(1.2f, 0.05f);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_NEAR(text->color.a, 1, 1e-4);
    EXPECT_EQ(completions.size(), 2u);

    // Stopping when nothing runs announces nothing; nothing to fade starts nothing.
    fade->StopFade();
    fade->text.Set(nullptr);
    fade->StartFade(0, 1, 1);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_EQ(completions.size(), 2u);
}

TEST(ImageFade, FadesItsImage) {
    Engine::World world;
    auto& object = world.CreateObject("Icon");
    auto& image = object.AddComponent<Engine::Image>();
    auto& fade = object.AddComponent<ImageFadeComponent>();
    fade.image.Set(&image);
    fade.StartFade(0, 1, 0.5f);
    // Covers the 0.5 s fade and the further step that ends it.
    world.StepSeconds(0.7f, 0.05f);
    EXPECT_NEAR(image.color.a, 1, 1e-4);
    EXPECT_FALSE(fade.IsFading());
}

}  // namespace
}  // namespace Modules::Framework::UI::Utilities
