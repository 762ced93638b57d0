#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/input/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace {

// The shipped splash screen on a phone of the reference size, on one of half its pixels and in a landscape
// window: its canvas scaler draws the same picture at the screen's scale, texts included.
TEST(ShippedLayout, TheSplashScreenScalesWithTheScreen) {
    const std::string previousRoot = Engine::Content::Root();
    Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
    Engine::Assets::Clear();
    const struct {
        int width, height;
        Engine::Rect bar;
        float labelFontSize;
    } screens[] = {
        {1080, 1920, {140, 340, 800, 40}, 40},
        {540, 960, {70, 170, 400, 20}, 20},
        // A landscape window: the bar keeps its place above the bottom edge instead of falling off it.
        {1920, 1080, {560, 340, 800, 40}, 40},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        Engine::World world;
        Engine::Screen::Of(world).SetSize(s.width, s.height);
        ASSERT_TRUE(world.System<Engine::Scenes>().Load("splash"));
        const Engine::GameObject* bar = world.Find("/Splash/SplashScreen/Bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetComponent<Engine::RectTransform>()->screenRect(), s.bar);
        bool labelSeen = false;
        for (const Engine::DrawItem& item : Engine::DrawList::Collect(world).items) {
            if (item.kind == Engine::DrawItem::Kind::Text && item.runs.size() == 1 && item.runs[0].text == "0%") {
                labelSeen = true;
                EXPECT_FLOAT_EQ(item.fontSize, s.labelFontSize);
            }
        }
        EXPECT_TRUE(labelSeen);
    }
    Engine::Assets::Clear();
    Engine::Content::SetRoot(previousRoot);
}

}  // namespace
