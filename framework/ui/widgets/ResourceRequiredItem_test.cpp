/*
 * Checks how a resource row turns an amount and a requirement into a text and a font, and that its
 * setters work with and without controls. The fixture wires an icon, a label and a value text to
 * one row in a bare world. The cases call the setters and read the controls back at once, with no
 * frame stepped in between. The last test builds its own row and leaves its controls unwired.
 */
#include "framework/ui/widgets/ResourceRequiredItem.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"

namespace Modules::Framework::UI::Widgets {
namespace {

class ResourceRequiredItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& row = world.CreateObject("Row");
        item = &row.AddComponent<ResourceRequiredItem>();
        icon = &world.CreateObject("Icon", &row).AddComponent<Engine::Image>();
        label = &world.CreateObject("Label", &row).AddComponent<Engine::Text>();
        value = &world.CreateObject("Value", &row).AddComponent<Engine::Text>();
        item->imageIcon.Set(icon);
        item->textLabel.Set(label);
        item->textValue.Set(value);
        item->fontAvailable = "fonts/short";
        item->fontUnavailable = "fonts/met";
    }

    Engine::World world;
    ResourceRequiredItem* item = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* label = nullptr;
    Engine::Text* value = nullptr;
};

TEST_F(ResourceRequiredItemTest, ShowsTheAmountUpToTheRequirementAndPicksTheFontByWhetherItIsMet) {
    struct Case {
        std::int32_t amount;
        std::int32_t required;
        std::string text;
        std::string font;
    };
    // The shown amount is held between zero and the requirement: 9 of 5 reads "5/5" and -2 of 5
    // reads "0/5". With a requirement of -1 the floor of zero wins, giving "0/-1", while the font
    // is the met one because 4 is not below -1.
    for (const Case& c : {Case{3, 5, "3/5", "fonts/short"}, Case{5, 5, "5/5", "fonts/met"},
                          Case{9, 5, "5/5", "fonts/met"}, Case{-2, 5, "0/5", "fonts/short"},
                          Case{0, 0, "0/0", "fonts/met"}, Case{4, -1, "0/-1", "fonts/met"}}) {
        item->SetAmountRequired(c.required);
        item->SetAmount(c.amount);
        EXPECT_EQ(value->text, c.text) << c.amount << " of " << c.required;
        EXPECT_EQ(item->valueFont(), c.font) << c.amount << " of " << c.required;
        EXPECT_EQ(value->font, c.font) << c.amount << " of " << c.required;
    }
    // Either setter redraws the value.
    item->SetAmount(2);
    // The 2 was set while the requirement was still -1, so "2/3" also shows that the row keeps the
    // raw amount and limits it only for display.
    item->SetAmountRequired(3);
    EXPECT_EQ(value->text, "2/3");
}

TEST_F(ResourceRequiredItemTest, IconAndLabelGoStraightToTheirControls) {
    item->SetIcon(Engine::AssetRef<Engine::Sprite>("resources/pollen"));
    item->SetLabel("Pollen");
    EXPECT_EQ(icon->sprite.name, "resources/pollen");
    EXPECT_EQ(label->text, "Pollen");
    EXPECT_EQ(item->label(), "Pollen");
}

TEST(ResourceRequiredItem, SkipsControlsThatAreNotWired) {
    Engine::World world;
    auto& item = world.CreateObject("Row").AddComponent<ResourceRequiredItem>();
    item.SetIcon(Engine::AssetRef<Engine::Sprite>("resources/wax"));
    item.SetLabel("Wax");
    item.SetAmount(1);
    item.SetAmountRequired(2);
    EXPECT_EQ(item.amount(), 1);
    EXPECT_EQ(item.amountRequired(), 2);
    EXPECT_EQ(item.icon().name, "resources/wax");
}

}  // namespace
}  // namespace Modules::Framework::UI::Widgets
