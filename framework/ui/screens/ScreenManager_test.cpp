/*
 * Drives a ScreenManager with two screens loaded from templates written to temporary content.
 * Showing one screen must hide the other, returning to the first must reuse the object already
 * made, and an unknown id must leave nothing visible. The screen type counts its calls, so reuse
 * appears as one Init against two Shows.
 */
#include "framework/ui/screens/ScreenManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/testing/TempContent.h"

namespace Modules::Framework::UI::Screens {
namespace {

class CountingScreen : public ScreenBehaviour {
public:
    int inits = 0;
    int shows = 0;
    const ScreenArgs* lastArgs = nullptr;
    void Init() override { ++inits; }
    void Show(const ScreenArgs* args) override {
        ScreenBehaviour::Show(args);
        ++shows;
        lastArgs = args;
    }
};
// The templates in the test name this type as a string, and registration is what lets that string
// find the class.
APIARY_REGISTER_COMPONENT(CountingScreen);

TEST(ScreenManager, OneScreenAtATimeMadeOnceAndKept) {
    Engine::Testing::TempContent content;
    content.Write("templates/screen_a.json",
                  R"({ "components": [ { "type": "CountingScreen", "screenId": "a" } ] })");
    content.Write("templates/screen_b.json",
                  R"({ "components": [ { "type": "CountingScreen", "screenId": "b" } ] })");
    Engine::World world;
    Engine::LogCapture log;
    auto& manager = world.CreateObject("Screens").AddComponent<ScreenManager>();
    manager.prefabs = {Engine::AssetRef<Engine::Template>("screen_a"),
                       Engine::AssetRef<Engine::Template>("screen_b")};

    manager.Show("a");
    auto* a = manager.Find<CountingScreen>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject().activeSelf());
    const ScreenArgs args;
    // The check below compares addresses, so the screen has to receive this very pointer and args
    // has to stay alive until then.
    manager.Show("b", &args);
    auto* b = manager.Find<CountingScreen>("b");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->lastArgs, &args);

    manager.Show("a");
    // Second showing of a: the count of Shows goes from 1 to 2 while Init stays at 1.
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(a->shows, 2);
    EXPECT_EQ(manager.screens().size(), 2u);

    // An id without a template warns and hides every screen.
    manager.Show("c");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Missing screen prefab: c"), 1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    // Hiding an id that has no screen must not create one, so Find still gives null.
    manager.Hide("c");
    EXPECT_EQ(manager.Find("c"), nullptr);
}

}  // namespace
}  // namespace Modules::Framework::UI::Screens
