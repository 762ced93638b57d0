#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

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
