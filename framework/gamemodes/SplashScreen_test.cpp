/*
 * Loads a splash scene from temporary content, steps until the main scene's marker component
 * appears, and checks what the splash showed on the way; a second test checks the percent text
 * alone.
 */
#include "framework/gamemodes/SplashScreen.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/testing/TempContent.h"

namespace Modules::Framework::GameModes {
namespace {

class MainMarker : public Engine::Component {};
APIARY_REGISTER_COMPONENT(MainMarker);

TEST(SplashScreen, ShowsZeroUntilTheLoadReportsThenActivatesTheMainScene) {
    Engine::Testing::TempContent content;
    // The bar is authored full and the label empty, so a first reading of 0% can only come from
    // the screen's own drawing.
    content.Write("scenes/splash.json", R"({ "name": "Splash", "components": [
        { "type": "SplashScreen", "screenId": "splash", "sceneName": "main", "progressBar": "Bar", "progressLabel": "Label" } ],
      "children": [ { "name": "Bar", "components": [ { "type": "Image", "fillAmount": 1 } ] },
                    { "name": "Label", "components": [ { "type": "Text", "text": "" } ] } ] })");
    content.Write("scenes/main.json", R"({ "name": "Main", "components": [ { "type": "MainMarker" } ] })");
    Engine::World world;
    auto& scenes = world.System<Engine::Scenes>();
    ASSERT_TRUE(scenes.Load("splash"));
    auto* label = world.Find("/Splash/Label")->GetComponent<Engine::Text>();
    auto* bar = world.Find("/Splash/Bar")->GetComponent<Engine::Image>();

    std::vector<std::string> shown;
    float lastFill = -1;
    // Ten frames cap the loop if the marker never appears.
    for (int frame = 0; frame < 10 && world.FindObjectOfType<MainMarker>() == nullptr; ++frame) {
        world.Step(0.016f);
        // The label and bar pointers lead into the splash, so they are read only while it exists
        // and is not being destroyed.
        if (world.Find("/Splash") != nullptr && !world.Find("/Splash")->destroying()) {
            if (shown.empty() || shown.back() != label->text)
                shown.push_back(label->text);
            lastFill = bar->fillAmount;
        }
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "0%");
    EXPECT_EQ(shown.back(), "90%");
    EXPECT_NE(world.FindObjectOfType<MainMarker>(), nullptr);
    EXPECT_EQ(world.Find("/Splash"), nullptr);
    EXPECT_EQ(scenes.activeScene(), "main");
    EXPECT_FLOAT_EQ(lastFill, 0.9f);
}

TEST(SplashScreen, PercentTextHasNoDecimals) {
    // 0.9f is slightly below 0.9, so times 100 it is about 89.999998: rounding gives 90, cutting
    // off would give 89. 0.004f gives about 0.4 and so 0%.
    const std::pair<float, const char*> cases[] = {
        {0, "0%"}, {0.45f, "45%"}, {0.9f, "90%"}, {1, "100%"}, {0.004f, "0%"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(SplashScreen::PercentText(value), text) << value;
}

}  // namespace
}  // namespace Modules::Framework::GameModes
