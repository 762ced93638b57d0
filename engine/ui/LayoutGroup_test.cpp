#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// A 800 x 400 panel in the middle of a 1080 x 1920 canvas: its top edge is at y = 1160.
class VerticalLayout : public ::testing::Test {
protected:
    VerticalLayout() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        panel = &world.CreateObject("Panel", &canvas);
        panel->AddComponent<RectTransform>().size = {800, 400};
        group = &panel->AddComponent<VerticalLayoutGroup>();
        group->padding.top = 10;
        group->spacing = 20;
    }

    RectTransform& AddRow(const char* name, float height) {
        auto& row = world.CreateObject(name, panel).AddComponent<RectTransform>();
        row.size = {600, height};
        return row;
    }

    World world;
    GameObject* panel = nullptr;
    VerticalLayoutGroup* group = nullptr;
};

TEST_F(VerticalLayout, StacksActiveRowsFromTheTopCentredAcross) {
    RectTransform& first = AddRow("First", 100);
    RectTransform& hidden = AddRow("Hidden", 500);
    hidden.gameObject().SetActive(false);
    RectTransform& second = AddRow("Second", 50);
    second.gameObject().transform().SetLocalScale({1, 2, 1});  // counts as 100 high
    RectTransform& third = AddRow("Third", 30);
    world.Step(0.05f);

    const float top = 960 + 200;
    EXPECT_FLOAT_EQ(first.screenRect().y + first.screenRect().height, top - 10);
    EXPECT_FLOAT_EQ(first.screenRect().x, 540 - 300);
    EXPECT_FLOAT_EQ(second.screenRect().y + second.screenRect().height, top - 10 - 100 - 20);
    EXPECT_FLOAT_EQ(third.screenRect().y + third.screenRect().height, top - 10 - 100 - 20 - 100 - 20);

    // A row switched on takes its place in the next frame, pushing the later ones down.
    hidden.size.y = 40;
    hidden.gameObject().SetActive(true);
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(hidden.screenRect().y + hidden.screenRect().height, top - 10 - 100 - 20);
    EXPECT_FLOAT_EQ(second.screenRect().y + second.screenRect().height, top - 10 - 100 - 20 - 40 - 20);
}

}  // namespace
}  // namespace Engine
