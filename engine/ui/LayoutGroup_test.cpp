#include "engine/ui/LayoutGroup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ContentError.h"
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

namespace Engine {
namespace {

void ExpectRect(const Rect& r, Rect expected, const std::string& what) {
    EXPECT_FLOAT_EQ(r.x, expected.x) << what;
    EXPECT_FLOAT_EQ(r.y, expected.y) << what;
    EXPECT_FLOAT_EQ(r.width, expected.width) << what;
    EXPECT_FLOAT_EQ(r.height, expected.height) << what;
}

// The same 800-pixel-wide panel in the middle of the screen (x 140..940), its height set per case.
class Groups : public ::testing::Test {
protected:
    Groups() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        panel = &world.CreateObject("Panel", &canvas);
        panel->AddComponent<RectTransform>().size = {800, 400};
    }

    RectTransform& AddChild(const std::string& name, Vec2 size, GameObject* parent = nullptr) {
        auto& r = world.CreateObject(name, parent ? parent : panel).AddComponent<RectTransform>();
        r.size = size;
        return r;
    }
    LayoutElement& Element(RectTransform& r) { return r.gameObject().AddComponent<LayoutElement>(); }

    World world;
    GameObject* panel = nullptr;
};

// Three rows of preferred heights 50, 80 (at least 60) and 30 (flexible) with padding on every side: with
// room to spare the flexible row takes it all; with too little, every row gives up the same share of what it
// has above its minimum. The rows fill the width between the side paddings.
TEST_F(Groups, ControlledColumnSharesSpareRoomByFlexibilityAndShrinksTowardMinimums) {
    const struct {
        float panelHeight;
        Rect a, b, c;
    } cases[] = {
        // Panel y 760..1160: rows from 1150 down, 20 apart; the last one ends at the bottom padding (790).
        {400, {160, 1100, 740, 50}, {160, 1000, 740, 80}, {160, 790, 740, 190}},
        // Panel y 860..1060: 120 pixels for 160 preferred, 60 of them required: 60 % of each excess kept.
        {200, {160, 1020, 740, 30}, {160, 928, 740, 72}, {160, 890, 740, 18}},
    };
    auto& group = panel->AddComponent<VerticalLayoutGroup>();
    group.padding = {20, 40, 10, 30};
    group.spacing = 20;
    group.childControlWidth = group.childControlHeight = true;
    group.childForceExpandWidth = true;
    RectTransform& a = AddChild("A", {10, 10});
    RectTransform& b = AddChild("B", {10, 10});
    RectTransform& c = AddChild("C", {10, 10});
    Element(a).preferredHeight = 50;
    Element(b).preferredHeight = 80;
    b.gameObject().GetComponent<LayoutElement>()->minHeight = 60;
    Element(c).preferredHeight = 30;
    c.gameObject().GetComponent<LayoutElement>()->flexibleHeight = 1;
    for (const auto& k : cases) {
        panel->GetComponent<RectTransform>()->size.y = k.panelHeight;
        world.Step(0.05f);
        const std::string at = "panel height " + std::to_string(k.panelHeight);
        ExpectRect(a.screenRect(), k.a, "A, " + at);
        ExpectRect(b.screenRect(), k.b, "B, " + at);
        ExpectRect(c.screenRect(), k.c, "C, " + at);
    }
}

// Children of their own sizes in a row 370 wide (100 + 10 + 200 + 10 + 50) in an 800 x 400 panel: the row
// as a block, and each child across it, follow the alignment.
TEST_F(Groups, UncontrolledRowIsAlignedAsABlock) {
    const struct {
        const char* alignment;
        Rect first, last;
    } cases[] = {
        {"UpperLeft", {140, 1110, 100, 50}, {460, 1140, 50, 20}},
        {"MiddleCenter", {355, 935, 100, 50}, {675, 950, 50, 20}},
        {"LowerRight", {570, 760, 100, 50}, {890, 760, 50, 20}},
    };
    auto& group = panel->AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    RectTransform& first = AddChild("First", {100, 50});
    AddChild("Second", {200, 80});
    RectTransform& last = AddChild("Last", {50, 20});
    for (const auto& k : cases) {
        group.childAlignment = k.alignment;
        world.Step(0.05f);
        ExpectRect(first.screenRect(), k.first, std::string("first, ") + k.alignment);
        ExpectRect(last.screenRect(), k.last, std::string("last, ") + k.alignment);
    }
}

TEST_F(Groups, GridFillsRowsOfCellsWithAFixedOrFittingColumnCount) {
    const struct {
        int constraintCount;
        float panelWidth;
        Rect fifth;  // the fifth child's cell
    } cases[] = {
        // Three columns: the fifth is the second of the second row.
        {3, 800, {260, 1035, 100, 50}},
        // As many as fit 300 - 10 pixels of 100-pixel cells 10 apart: two, so the fifth opens the third row.
        // The panel runs from x 390 then.
        {0, 300, {400, 980, 100, 50}},
    };
    auto& grid = panel->AddComponent<GridLayoutGroup>();
    grid.padding = {10, 0, 20, 0};
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    std::vector<RectTransform*> children;
    for (int i = 0; i < 5; ++i) children.push_back(&AddChild("Cell" + std::to_string(i), {30, 30}));
    for (const auto& k : cases) {
        grid.constraintCount = k.constraintCount;
        panel->GetComponent<RectTransform>()->size.x = k.panelWidth;
        world.Step(0.05f);
        ExpectRect(children[4]->screenRect(), k.fifth, "columns " + std::to_string(k.constraintCount));
        // Every child takes the cell's size, whatever its own.
        EXPECT_EQ(children[0]->rectSize(), (Vec2{100, 50}));
    }
}

// A list's content hangs from the top of its panel, as wide as the panel, and is as tall as its rows:
// 10 + 3 x 40 + 2 x 5 + 10. Rows switched off or outside the layout take no room.
TEST_F(Groups, FitterSizesTheContentToItsRowsAndSkipsRowsThatTakeNoPart) {
    RectTransform& content = AddChild("Content", {0, 0});
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 5;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::kPreferredSize;
    for (int i = 0; i < 3; ++i) AddChild("Row" + std::to_string(i), {100, 40}, &content.gameObject());
    RectTransform& off = AddChild("Off", {100, 500}, &content.gameObject());
    off.gameObject().SetActive(false);
    RectTransform& badge = AddChild("Badge", {100, 500}, &content.gameObject());
    Element(badge).ignoreLayout = true;
    badge.SetAnchoredPosition({7, 9});
    world.Step(0.05f);
    ExpectRect(content.screenRect(), {140, 1160 - 150, 800, 150}, "content");
    EXPECT_EQ(badge.anchoredPosition(), (Vec2{7, 9}));  // left where it was

    off.gameObject().SetActive(true);
    off.size.y = 45;
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(content.rectSize().y, 200);
}

// Reading every authored field and writing it back proves the types are registered and their Visit
// complete; the older forms still read.
TEST(LayoutFields, ReadAndWriteEveryAuthoredFieldAndTheOlderForms) {
    const struct {
        const char* type;
        const char* json;
        const char* written;  // when it differs from what was read
    } cases[] = {
        {"HorizontalLayoutGroup",
         R"({"padding":{"left":1.0,"right":2.0,"top":3.0,"bottom":4.0},"spacing":5.0,"childAlignment":"LowerRight",)"
         R"("childControlWidth":true,"childControlHeight":true,"childForceExpandWidth":true,"childForceExpandHeight":true})",
         nullptr},
        {"VerticalLayoutGroup", R"({"paddingTop":12.0,"spacing":3.0})",
         R"({"padding":{"left":0.0,"right":0.0,"top":12.0,"bottom":0.0},"spacing":3.0,"childAlignment":"UpperCenter",)"
         R"("childControlWidth":false,"childControlHeight":false,"childForceExpandWidth":false,"childForceExpandHeight":false})"},
        {"GridLayoutGroup",
         R"({"padding":{"left":1.0,"right":2.0,"top":3.0,"bottom":4.0},"cellSize":{"x":10.0,"y":20.0},)"
         R"("spacing":{"x":1.0,"y":2.0},"childAlignment":"MiddleCenter","constraintCount":4})",
         nullptr},
        {"LayoutElement",
         R"({"minWidth":1.0,"minHeight":2.0,"preferredWidth":3.0,"preferredHeight":4.0,"flexibleWidth":5.0,)"
         R"("flexibleHeight":6.0,"ignoreLayout":true})",
         nullptr},
        {"ContentSizeFitter", R"({"horizontalFit":"PreferredSize","verticalFit":"Unconstrained"})", nullptr},
        {"CanvasScaler", R"({"referenceResolution":{"x":720.0,"y":1280.0},"matchWidthOrHeight":1.0})",
         nullptr},
        {"RectTransform", R"({"anchor":{"x":1.0,"y":0.0},"size":{"x":3.0,"y":4.0}})",
         R"({"anchorMin":{"x":1.0,"y":0.0},"anchorMax":{"x":1.0,"y":0.0},"pivot":{"x":0.5,"y":0.5},"size":{"x":3.0,"y":4.0}})"},
        {"RectTransform", R"({"anchor":{"x":1.0,"y":0.0},"anchorMax":{"x":1.0,"y":1.0}})",
         R"({"anchorMin":{"x":1.0,"y":0.0},"anchorMax":{"x":1.0,"y":1.0},"pivot":{"x":0.5,"y":0.5},"size":{"x":100.0,"y":100.0}})"},
    };
    for (const auto& c : cases) {
        const ComponentType* type = ComponentRegistry::Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        auto component = type->create();
        ContentReport report;
        type->read(*component, Json::parse(c.json), JsonContext{&report, "test", "", ""});
        EXPECT_TRUE(report.Ok()) << c.type;
        EXPECT_EQ(ComponentRegistry::Fields(*component), Json::parse(c.written ? c.written : c.json))
            << c.json;
    }
}

}  // namespace
}  // namespace Engine
