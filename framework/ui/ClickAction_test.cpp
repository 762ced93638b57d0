#include "framework/ui/ClickAction.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "framework/ui/widgets/testing/UiWorld.h"

namespace Modules::Framework::UI {
namespace {

class ClickActionTest : public ::testing::Test, protected Widgets::Testing::UiWorld {
protected:
    void SetUp() override {
        auto tile = Detached("Tile", {0, 300}, {300, 300});
        // The icon on top takes the tap as a graphic; having no handler of its own, it passes it on.
        Child(*tile, "Icon", {0, 0}, {100, 100});
        action = &tile->AddComponent<ClickAction>();
        action->onClick.Add([this] { ++clicks; }, &listening);
        tileObject = &Show(std::move(tile));
    }

    ClickAction* action = nullptr;
    Engine::GameObject* tileObject = nullptr;
    int clicks = 0;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(ClickActionTest, EveryTapOnTheObjectOrItsChildrenRaisesOnClick) {
    Tap(CentreOf(*tileObject) + Engine::Vec2{120, 0});  // the tile itself, beside the icon
    EXPECT_EQ(clicks, 1);
    Tap(*tileObject->Find("Icon"));
    EXPECT_EQ(clicks, 2);
    Tap({100, 100});  // elsewhere
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickActionTest, APressThatEndsElsewhereIsNoClick) {
    input.InjectMouseButton(Engine::Input::kLeftButton, true, CentreOf(*tileObject));
    world.Step(kFrame);
    input.InjectMouseButton(Engine::Input::kLeftButton, false, {100, 100});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickActionTest, ATapOnADisabledActionRaisesNothing) {
    action->SetEnabled(false);
    Tap(*tileObject);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace Modules::Framework::UI
