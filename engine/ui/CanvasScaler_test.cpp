#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

const DrawItem* Drawn(const DrawList& list, const std::string& sprite) {
    for (const DrawItem& item : list.items) {
        if (item.spriteName == sprite)
            return &item;
    }
    return nullptr;
}

// A text filling its parent's rectangle.
Text& AddLabel(World& world, GameObject& parent, const std::string& words, int fontSize) {
    auto& label = world.CreateObject("Label", &parent);
    auto& rect = label.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    auto& text = label.AddComponent<Text>();
    text.text = words;
    text.fontSize = fontSize;
    return text;
}

// Taps through the real pointer path: input events, then a frame.
struct Pointer {
    World& world;
    void Tap(Vec2 at) {
        Input& input = world.System<Input>();
        input.InjectMouseButton(Input::kLeftButton, true, at);
        world.Step(0.05f);
        input.InjectMouseButton(Input::kLeftButton, false, at);
        world.Step(0.05f);
    }
};

// A button 200 x 100 hanging 50 pixels in from the upper-right corner of a scaled canvas, labelled in
// 40-pixel type. On every screen it is where the layout puts it, at the scale the scaler picks, and a tap
// there presses it.
TEST(CanvasScaling, AButtonScalesWithTheScreenAndIsHitAtItsNewPlace) {
    const struct {
        int width, height;
        Vec2 canvas;  // the canvas's own size
        Rect button;
        float fontSize;
    } screens[] = {
        {1080, 1920, {1080, 1920}, {830, 1770, 200, 100}, 40},
        {540, 960, {1080, 1920}, {415, 885, 100, 50}, 20},
        {2160, 3840, {1080, 1920}, {1660, 3540, 400, 200}, 80},
        // Landscape, as wide as the reference is high: the width and height ratios cancel out at 0.5.
        {1920, 1080, {1920, 1080}, {1670, 930, 200, 100}, 40},
    };
    World world;
    world.System<PointerDispatcher>();
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& canvasRect = canvas.AddComponent<RectTransform>();
    canvas.AddComponent<CanvasScaler>();
    auto& buttonObject = world.CreateObject("Button", &canvas);
    auto& rect = buttonObject.AddComponent<RectTransform>();
    rect.SetAnchor({1, 1});
    rect.pivot = {1, 1};
    rect.size = {200, 100};
    rect.SetAnchoredPosition({-50, -50});
    buttonObject.AddComponent<Image>().sprite.name = "button";
    int pressed = 0;
    const Subscription s = buttonObject.AddComponent<Button>().onClick.Add([&] { ++pressed; });
    AddLabel(world, buttonObject, "Buy", 40);

    for (const auto& k : screens) {
        SCOPED_TRACE(std::to_string(k.width) + " x " + std::to_string(k.height));
        Screen::Of(world).SetSize(k.width, k.height);
        world.Step(0.05f);
        EXPECT_NEAR(canvasRect.rectSize().x, k.canvas.x, 1e-2f);
        EXPECT_NEAR(canvasRect.rectSize().y, k.canvas.y, 1e-2f);
        ExpectRect(rect.screenRect(), k.button);
        const DrawList list = DrawList::Collect(world);
        ASSERT_EQ(list.items.size(), 2u);
        ExpectRect(list.items[0].rect, k.button);
        ExpectRect(list.items[1].rect, k.button);  // the label fills its button
        EXPECT_NEAR(list.items[1].fontSize, k.fontSize, 1e-3f);

        const int before = pressed;
        Pointer{world}.Tap(k.button.Center());
        EXPECT_EQ(pressed, before + 1);
        Pointer{world}.Tap({k.button.x - 2, k.button.Center().y});  // just beside it
        EXPECT_EQ(pressed, before + 1);
    }
}

TEST(CanvasScaling, MatchBlendsTheWidthAndHeightRatios) {
    const struct {
        float match;
        Vec2 screen;
        float factor;
    } cases[] = {
        {0, {540, 1920}, 0.5f}, {1, {540, 1920}, 1},    {0.5f, {540, 1920}, 0.70710678f},
        {0.5f, {0, 1920}, 1},   {2, {1080, 960}, 0.5f},  // match is held to 0..1
    };
    for (const auto& c : cases) {
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.factor, 1e-5f) << c.match << " " << c.screen.x;
    }
}

// A HUD inside the safe area of a phone with a notch (120 pixels at the top) and a home bar (100 at the
// bottom): its top row sits under the notch, and without a safe area the HUD covers the screen again.
TEST(CanvasScaling, SafeAreaInsetsItsRectangleToTheScreensSafeArea) {
    World world;
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    auto& hud = world.CreateObject("Hud", &canvas);
    auto& hudRect = hud.AddComponent<RectTransform>();
    hud.AddComponent<SafeArea>();
    auto& top = world.CreateObject("Top", &hud).AddComponent<RectTransform>();
    top.SetAnchor({0.5f, 1});
    top.pivot = {0.5f, 1};
    top.size = {400, 100};

    Screen& screen = Screen::Of(world);
    screen.SetSafeArea({0, 100, 1080, 1700});
    world.Step(0.05f);
    ExpectRect(hudRect.screenRect(), {0, 100, 1080, 1700});
    ExpectRect(top.screenRect(), {340, 1700, 400, 100});

    // Half the pixels: the same insets in screen pixels, the row at half size.
    screen.SetSize(540, 960);
    screen.SetSafeArea({0, 50, 540, 850});
    world.Step(0.05f);
    ExpectRect(top.screenRect(), {170, 850, 200, 50});

    screen.ResetSafeArea();
    world.Step(0.05f);
    ExpectRect(hudRect.screenRect(), {0, 0, 540, 960});
}

// A camera at the origin showing 10 units of height on a 1080 x 1920 screen: 192 pixels a unit. A marker over
// a building at (2, 1) in the world: a world-space canvas 200 x 100 canvas pixels at scale 0.01 (2 x 1
// units), with a label filling it and a 100-pixel icon right of its centre; the building has a collider of
// its own.
class WorldCanvas : public ::testing::Test {
protected:
    WorldCanvas() {
        camera = &world.CreateObject("Camera").AddComponent<Camera>();
        camera->transform().SetLocalPosition({0, 0, -10});
        camera->orthographicSize = 5;

        Assets::AddSprite(Sprite{"worldcanvas/building", "", 300, 300, 100, {0.5f, 0.5f}, {}, {}});
        building = &world.CreateObject("Building");
        building->transform().SetLocalPosition({2, 1, 0});
        building->AddComponent<SpriteRenderer>().sprite.name = "worldcanvas/building";
        building->AddComponent<CircleCollider2D>().radius = 1.5f;

        auto& marker = world.CreateObject("Marker", building);
        marker.transform().SetLocalScale({0.01f, 0.01f, 1});
        auto& canvas = marker.AddComponent<Canvas>();
        canvas.renderMode = Canvas::kWorldSpace;
        canvas.sortingOrder = 5;  // above the overlay's order, and still beneath it: it is in the world
        marker.AddComponent<RectTransform>().size = {200, 100};

        AddLabel(world, marker, "Collect", 50).raycastTarget = false;

        icon = &world.CreateObject("Icon", &marker);
        auto& iconRect = icon->AddComponent<RectTransform>();
        iconRect.size = {100, 100};
        iconRect.SetAnchoredPosition({50, 0});
        icon->AddComponent<Image>().sprite.name = "icon";
        subscription = icon->AddComponent<Button>().onClick.Add([this] { ++iconClicks; });

        auto& overlay = world.CreateObject("Overlay");
        overlay.AddComponent<Canvas>();
        overlay.AddComponent<CanvasScaler>();
        auto& corner = world.CreateObject("Corner", &overlay);
        corner.AddComponent<RectTransform>().SetAnchor({0, 0});
        corner.AddComponent<Image>().sprite.name = "overlay";
        world.Step(0.05f);
    }

    int iconClicks = 0;
    Subscription subscription;
    World world;
    PointerDispatcher& dispatcher = world.System<PointerDispatcher>();
    Camera* camera = nullptr;
    GameObject* building = nullptr;
    GameObject* icon = nullptr;
};

TEST_F(WorldCanvas, ItsGraphicsLandWhereTheCameraSeesItsObjectBetweenSpritesAndOverlays) {
    const struct {
        Vec3 cameraAt;
        int screenWidth, screenHeight;
        Rect label, icon;
        float fontSize;
    } views[] = {
        // The marker's centre at (540 + 2 x 192, 960 + 192); 2 x 1 units are 384 x 192 pixels.
        {{0, 0, -10}, 1080, 1920, {732, 1056, 384, 192}, {924, 1056, 192, 192}, 96},
        // The camera a unit to the right: everything in the world a unit to the left.
        {{1, 0, -10}, 1080, 1920, {540, 1056, 384, 192}, {732, 1056, 192, 192}, 96},
        // A smaller window: the camera keeps its 10 units of height, so 96 pixels a unit.
        {{0, 0, -10}, 540, 960, {366, 528, 192, 96}, {462, 528, 96, 96}, 48},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(std::to_string(v.screenWidth) + " camera x " + std::to_string(v.cameraAt.x));
        camera->transform().SetLocalPosition(v.cameraAt);
        Screen::Of(world).SetSize(v.screenWidth, v.screenHeight);
        const DrawList list = DrawList::Collect(world);
        ASSERT_EQ(list.items.size(), 4u);
        EXPECT_EQ(list.items[0].spriteName, "worldcanvas/building");
        EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
        ExpectRect(list.items[1].rect, v.label);
        EXPECT_NEAR(list.items[1].fontSize, v.fontSize, 1e-3f);
        EXPECT_EQ(list.items[2].spriteName, "icon");
        ExpectRect(list.items[2].rect, v.icon);
        EXPECT_EQ(list.items[3].spriteName, "overlay");

        // The icon takes the tap before the building's collider under it.
        const int before = iconClicks;
        Pointer{world}.Tap(v.icon.Center());
        EXPECT_EQ(iconClicks, before + 1);
        EXPECT_TRUE(dispatcher.IsPointerOverUI());
        // Left of the icon only the label is there, which lets taps through to the building.
        EXPECT_EQ(dispatcher.ReceiverAt({v.label.x + 10, v.label.Center().y}), building);
    }
}

TEST_F(WorldCanvas, WithoutACameraItIsNeitherDrawnNorHit) {
    camera->SetEnabled(false);
    EXPECT_EQ(Drawn(DrawList::Collect(world), "icon"), nullptr);
    EXPECT_EQ(dispatcher.RaycastUI({1020, 1152}), nullptr);
}

}  // namespace
}  // namespace Engine
