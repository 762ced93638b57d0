/*
 * Builds small worlds and checks what DrawList::Collect returns for them: order, placement,
 * omissions, alphas and sizes. The Add helpers create objects and, for sprites and images,
 * register an asset of the same name; Names collects the list and turns it back into those names,
 * so an order can be compared as plain text. Each collection starts afresh, which lets a test
 * change the world and look again. No renderer takes part.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/input/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Compares with the float tolerance, as the rectangles come from products and sums that need not
// be exact.
void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_FLOAT_EQ(r.x, expected.x);
    EXPECT_FLOAT_EQ(r.y, expected.y);
    EXPECT_FLOAT_EQ(r.width, expected.width);
    EXPECT_FLOAT_EQ(r.height, expected.height);
}

// A 200 x 400 screen seen by a camera 4 units high: 100 pixels per unit, the world origin at the centre.
// Every sprite and image is named after its object, so the list's order can be read off the names.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Of(world).SetSize(200, 400);
        camera = &world.CreateObject("Camera").AddComponent<Camera>();
        // This is half the height seen, so 2 gives the 4 units, and 400 pixels over 4 units make
        // 100 pixels per unit.
        camera->orthographicSize = 2;
    }

    SpriteRenderer& AddSprite(const std::string& name, Vec3 position, int order = 0) {
        // 20 x 10 pixels at 100 per unit are 0.2 x 0.1 units, which this camera shows as 20 x 10
        // screen pixels again.
        Assets::AddSprite(Sprite{"drawlist/" + name, "", 20, 10, 100, {0.5f, 0.5f}, {}, {}});
        auto& r = world.CreateObject(name).AddComponent<SpriteRenderer>();
        r.sprite.name = "drawlist/" + name;
        r.sortingOrder = order;
        r.transform().SetPosition(position);
        return r;
    }

    // With a parent the canvas is nested, and its order then has no effect until overrideSorting
    // is set.
    GameObject& AddCanvas(const std::string& name, int order, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        o.AddComponent<RectTransform>();
        o.AddComponent<Canvas>().sortingOrder = order;
        return o;
    }

    Image& AddImage(GameObject& parent, const std::string& name) {
        GameObject& o = world.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().size = {50, 20};
        auto& image = o.AddComponent<Image>();
        Assets::AddSprite(Sprite{"drawlist/" + name, "", 8, 8, 100, {0.5f, 0.5f}, {}, {}});
        image.sprite.name = "drawlist/" + name;
        return image;
    }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& item : DrawList::Collect(world).items) {
            // Nine is the length of "drawlist/". An image whose sprite name is shorter than that
            // would make substr throw, so images should come from AddImage.
            names.push_back(item.kind == DrawItem::Kind::Text ? "text " + item.runs.at(0).text
                                                              : item.spriteName.substr(9));
        }
        return names;
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(DrawListTest, SpritesGoBySortingOrderThenFartherFirstThenHierarchyOrderAndUnderEveryCanvas) {
    // The canvas is made before the sprites and must still come last, so creation order cannot be
    // what puts it on top.
    AddImage(AddCanvas("Hud", 0), "hud");
    AddSprite("near", {0, 0, 1});
    AddSprite("far", {0, 0, 5});
    AddSprite("front", {0, 0, 9}, 2);
    AddSprite("farToo", {0, 0, 5});
    AddSprite("back", {0, 0, -3}, -1);
    // Order decides first: back has -1, front has 2 and the others 0, so front follows them
    // although its z of 9 is the farthest. Among the zeros, far and farToo share z 5 and keep
    // their creation order, ahead of near at 1.
    EXPECT_EQ(Names(), (std::vector<std::string>{"back", "far", "farToo", "near", "front", "hud"}));
}

TEST_F(DrawListTest, ASpriteIsPlacedThroughTheCameraAndTurnsWithItsObjectAgainstTheCamera) {
    SpriteRenderer& r = AddSprite("bee", {0.5f, -1, 0});
    r.transform().SetLocalScale({2, -1, 1});
    r.transform().SetRotation(30);
    r.color = {1, 0.5f, 0.25f, 0.75f};
    camera->transform().SetPosition({0.5f, 0, -10});
    camera->transform().SetRotation(10);

    const auto items = DrawList::Collect(world).items;
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = items[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Sprite);
    // The pivot sits 1 unit below the camera, turned by the camera's -10 degrees; 40 x 10 pixels around it.
    const Vec2 pivot = camera->WorldToScreenPoint({0.5f, -1, 0}).xy();
    ExpectRect(item.rect, {pivot.x - 20, pivot.y - 5, 40, 10});
    // The object's 30 degrees less the camera's 10.
    EXPECT_FLOAT_EQ(item.rotation, 20);
    EXPECT_FALSE(item.flipX);
    EXPECT_TRUE(item.flipY);  // the negative y scale mirrors it
    EXPECT_EQ(item.color, r.color);

    // The x scale is positive, so the flag alone decides here.
    r.flipX = true;
    EXPECT_TRUE(DrawList::Collect(world).items.at(0).flipX);
}

TEST_F(DrawListTest, LeavesOutWhatCannotBeSeen) {
    AddSprite("shown", {0, 0, 0});
    // 50 units are 5000 pixels to the right of the centre on a screen 200 wide, far beyond the
    // sprite's reach.
    AddSprite("offScreen", {50, 0, 0});
    AddSprite("disabled", {0, 0, 0}).SetEnabled(false);
    AddSprite("transparent", {0, 0, 0}).color.a = 0;
    AddSprite("inactive", {0, 0, 0}).gameObject().SetActive(false);
    AddSprite("doomed", {0, 0, 0});
    // No frame runs between this and the collection, so an object that is merely marked as
    // destroying must be left out too.
    world.Destroy(*world.Find("/doomed"));
    world.CreateObject("NoSprite").AddComponent<SpriteRenderer>();

    GameObject& canvas = AddCanvas("Canvas", 0);
    AddImage(canvas, "image");
    AddImage(canvas, "empty").fillAmount = 0;
    AddImage(canvas, "clear").color.a = 0;
    AddImage(canvas, "off").SetEnabled(false);
    GameObject& hidden = world.CreateObject("Hidden", &canvas);
    hidden.AddComponent<CanvasGroup>().alpha = 0;
    AddImage(hidden, "underHidden");
    // It sits under a visible canvas, so the walk does reach it and has to stop at its disabled
    // component.
    GameObject& nested = AddCanvas("Nested", 5, &canvas);
    AddImage(nested, "underDisabledCanvas");
    nested.GetComponent<Canvas>()->SetEnabled(false);
    AddImage(AddCanvas("DisabledRoot", 0), "underDisabledRoot");
    world.Find("/DisabledRoot")->GetComponent<Canvas>()->SetEnabled(false);
    // There is no canvas above this object, so no walk ever arrives at its image.
    GameObject& loose = world.CreateObject("NotOnACanvas");
    AddImage(loose, "loose");

    EXPECT_EQ(Names(), (std::vector<std::string>{"shown", "image"}));
    camera->SetEnabled(false);  // no camera: no world, the canvases still show
    EXPECT_EQ(Names(), (std::vector<std::string>{"image"}));
}

TEST_F(DrawListTest, CanvasesStackBySortingOrderAndANestedCanvasKeepsItsParentsPlace) {
    GameObject& top = AddCanvas("Top", 10);
    AddImage(top, "top");
    GameObject& main = AddCanvas("Main", 0);
    AddImage(main, "main");
    GameObject& nested = AddCanvas("Nested", 99, &main);
    AddImage(nested, "nested");
    AddImage(main, "afterNested");
    AddImage(AddCanvas("MainToo", 0), "mainToo");
    // The order 99 is ignored here, and Nested is drawn where it stands among Main's children.
    // Main and MainToo share order 0 and keep their creation order, while Top comes last although
    // it was made first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"main", "nested", "afterNested", "mainToo", "top"}));

    // Overriding the sorting, the nested canvas takes the place of its own order, over the top canvas; a
    // disabled parent canvas still hides it.
    nested.GetComponent<Canvas>()->overrideSorting = true;
    // Main's walk now steps over Nested, so afterNested follows main directly and the nested image
    // appears once, not twice.
    EXPECT_EQ(Names(), (std::vector<std::string>{"main", "afterNested", "mainToo", "top", "nested"}));
    main.GetComponent<Canvas>()->SetEnabled(false);
    // Nested would start a walk of its own that never visits Main, so this depends on the check of
    // the root canvas.
    EXPECT_EQ(Names(), (std::vector<std::string>{"mainToo", "top"}));
}

TEST_F(DrawListTest, GraphicsCarryTheirGroupsAlphaAndTextsTheirRunsAndScaledSize) {
    GameObject& canvas = AddCanvas("Canvas", 0);
    GameObject& panel = world.CreateObject("Panel", &canvas);
    panel.AddComponent<RectTransform>().size = {200, 400};
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    // The scale is on the panel and not on the label, so the label's text size shows whether an
    // ancestor's scale is taken in.
    panel.transform().SetLocalScale({2, 2, 1});
    Image& image = AddImage(panel, "bar");
    image.color = {0, 1, 0, 0.8f};
    image.fillAmount = 0.25f;

    GameObject& label = world.CreateObject("Label", &panel);
    label.AddComponent<RectTransform>().size = {100, 30};
    auto& text = label.AddComponent<Text>();
    text.text = "<color=#ff000080>12</color> honey";
    text.color = {1, 1, 1, 0.5f};
    text.fontSize = 20;
    text.font = "bold";

    const auto items = DrawList::Collect(world).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Image);
    // The image's own 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 0.25f);
    // Compared with the transform's own answer, this shows that the rectangle is handed on
    // unchanged, not that the layout put it in the right place.
    ExpectRect(items[0].rect, image.gameObject().GetComponent<RectTransform>()->screenRect());

    const DrawItem& t = items[1];
    EXPECT_EQ(t.kind, DrawItem::Kind::Text);
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[0].text, "12");
    // Hex 80 is 128 of 255, about 0.502; with the text's 0.5 and the group's 0.5 that leaves about
    // 0.125. Missing or repeating a factor would be off by far more than the tolerance.
    EXPECT_NEAR(t.runs[0].color.a, 128.0f / 255 * 0.5f * 0.5f, 1e-6f);  // tag, text and group alphas
    EXPECT_EQ(t.runs[1].text, " honey");
    // This stretch has no tag, so only the text's 0.5 and the group's 0.5 count.
    EXPECT_FLOAT_EQ(t.runs[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(t.fontSize, 40);  // the panel's scale
    EXPECT_EQ(t.font, "bold");
}

}  // namespace
}  // namespace Engine
