#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_FLOAT_EQ(r.x, expected.x);
    EXPECT_FLOAT_EQ(r.y, expected.y);
    EXPECT_FLOAT_EQ(r.width, expected.width);
    EXPECT_FLOAT_EQ(r.height, expected.height);
}

RectTransform& AddRect(GameObject& o, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 anchored) {
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchor(anchor);
    r.pivot = pivot;
    r.size = size;
    r.SetAnchoredPosition(anchored);
    return r;
}

// A canvas over a 1080 x 1920 screen; a panel in its upper-right corner; a button in the panel's lower left.
class RectLayout : public ::testing::Test {
protected:
    World world;
    GameObject& canvasObject = world.CreateObject("Canvas");
    GameObject& panelObject = world.CreateObject("Panel", &canvasObject);
    GameObject& buttonObject = world.CreateObject("Button", &panelObject);
    RectTransform& canvasRect = AddRect(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {123, 456});
    RectTransform& panel = AddRect(panelObject, {1, 1}, {1, 1}, {400, 300}, {-20, -20});
    RectTransform& button = AddRect(buttonObject, {0, 0}, {0.5f, 0.5f}, {100, 50}, {60, 40});

    void SetUp() override { canvasObject.AddComponent<Canvas>(); }
};

TEST_F(RectLayout, RootCanvasCoversTheScreenWhateverItsOwnFields) {
    ExpectRect(canvasRect.screenRect(), {0, 0, 1080, 1920});
    EXPECT_EQ(canvasRect.position(), (Vec3{540, 960, 0}));
}

TEST_F(RectLayout, PivotSitsAtTheAnchorPlusTheAnchoredPositionThroughNestedParents) {
    EXPECT_EQ(panel.position(), (Vec3{1060, 1900, 0}));
    ExpectRect(panel.screenRect(), {660, 1600, 400, 300});
    EXPECT_EQ(button.position(), (Vec3{720, 1640, 0}));
    ExpectRect(button.screenRect(), {670, 1615, 100, 50});
}

TEST_F(RectLayout, ParentScaleScalesOffsetsAndSizesBelowIt) {
    panelObject.transform().SetLocalScale({2, 2, 1});
    ExpectRect(panel.screenRect(), {260, 1300, 800, 600});  // still pinned at its pivot
    EXPECT_EQ(button.position(), (Vec3{380, 1380, 0}));
    ExpectRect(button.screenRect(), {280, 1330, 200, 100});
    EXPECT_EQ(button.scale(), (Vec2{2, 2}));
}

TEST_F(RectLayout, AnchorsFollowTheScreenSize) {
    Screen::Of(world).SetSize(720, 1280);
    EXPECT_EQ(panel.position(), (Vec3{700, 1260, 0}));
    EXPECT_EQ(button.position(), (Vec3{360, 1000, 0}));
}

TEST_F(RectLayout, ContainsIsTheScreenRectangleEdgesIncluded) {
    EXPECT_TRUE(button.Contains({720, 1640}));
    EXPECT_TRUE(button.Contains({670, 1615}));
    EXPECT_TRUE(button.Contains({770, 1665}));
    EXPECT_FALSE(button.Contains({669, 1640}));
    EXPECT_FALSE(button.Contains({720, 1666}));
}

TEST_F(RectLayout, SetPositionPutsThePivotOnTheScreenPoint) {
    panelObject.transform().SetLocalScale({2, 2, 1});
    button.SetPosition({500, 700});
    EXPECT_EQ(button.position(), (Vec3{500, 700, 0}));
    EXPECT_EQ(button.anchoredPosition(), (Vec2{120, -300}));  // in the parent's unscaled units
    canvasRect.SetPosition({1, 1});                           // a root canvas does not move
    EXPECT_EQ(canvasRect.position(), (Vec3{540, 960, 0}));
}

TEST_F(RectLayout, NestedCanvasIsLaidOutLikeAnyRectangle) {
    buttonObject.AddComponent<Canvas>();
    ExpectRect(button.screenRect(), {670, 1615, 100, 50});
}

// A frame stretched over the panel with a 20-pixel margin, and a bar along the frame's top edge 30 high with
// its pivot at the middle of its left end: both follow the panel as it is resized, also under a scale.
TEST_F(RectLayout, StretchedAnchorsSpanTheParentPlusTheirSize) {
    auto& frame = world.CreateObject("Frame", &panelObject).AddComponent<RectTransform>();
    frame.anchorMin = {0, 0};
    frame.anchorMax = {1, 1};
    frame.size = {-40, -40};
    auto& bar = world.CreateObject("Bar", &frame.gameObject()).AddComponent<RectTransform>();
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0, 0.5f};
    bar.size = {0, 30};
    bar.SetAnchoredPosition({5, -15});

    const struct {
        Vec2 panelSize;
        float scale;
        Rect frame, bar;
    } cases[] = {
        // The panel hangs from (1060, 1900): 400 x 300 spans x 660..1060, y 1600..1900.
        {{400, 300}, 1, {680, 1620, 360, 260}, {685, 1850, 360, 30}},
        {{600, 100}, 1, {480, 1820, 560, 60}, {485, 1850, 560, 30}},
        // Twice as large on screen: the margins and the bar's height and offsets double too.
        {{400, 300}, 2, {300, 1340, 720, 520}, {310, 1800, 720, 60}},
    };
    for (const auto& k : cases) {
        panel.size = k.panelSize;
        panelObject.transform().SetLocalScale({k.scale, k.scale, 1});
        const std::string at = std::to_string(k.panelSize.x) + " x " + std::to_string(k.panelSize.y);
        SCOPED_TRACE(at + " at scale " + std::to_string(k.scale));
        ExpectRect(frame.screenRect(), k.frame);
        ExpectRect(bar.screenRect(), k.bar);
        EXPECT_EQ(frame.rectSize(), (Vec2{k.panelSize.x - 40, k.panelSize.y - 40}));
    }
    // Setting a width keeps the anchors and changes only what the size adds to them.
    frame.SetSizeWithCurrentAnchors(0, 100);
    EXPECT_FLOAT_EQ(frame.rectSize().x, 100);
    EXPECT_FLOAT_EQ(frame.size.x, 100 - 400);
}

TEST(RectTransform, WithoutARectangleAboveItIsAnchoredInTheScreen) {
    World world;
    auto& holder = world.CreateObject("Holder");  // no RectTransform
    holder.transform().SetLocalPosition({999, 999, 0});
    auto& o = world.CreateObject("Badge", &holder);
    auto& r = AddRect(o, {0, 0}, {0, 0}, {50, 60}, {10, 20});
    ExpectRect(r.screenRect(), {10, 20, 50, 60});
    o.transform().SetLocalScale({-1, 1, 1});  // mirrored: same pixels on the other side of the pivot
    ExpectRect(r.screenRect(), {-40, 20, 50, 60});
}

}  // namespace
}  // namespace Engine
