#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectMask2D.h"

namespace Engine {
namespace {

// A scroll view 600 x 400 in the middle of the screen (x 240..840, y 760..1160) over a list of ten rows
// 150 high, each a button drawn with a sprite named after it. At rest rows 0 and 1 show whole, row 2 only
// its upper 100 pixels, row 3 (y 560..710) lies wholly below the view.
class ScrollView : public ::testing::Test {
protected:
    static constexpr Rect kView{240, 760, 600, 400};

    ScrollView() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        auto& view = world.CreateObject("View", &canvas);
        view.AddComponent<RectTransform>().size = {600, 400};
        view.AddComponent<Image>().color = Color{1, 1, 1, 0};  // catches drags between rows, shows nothing
        view.AddComponent<RectMask2D>();
        auto& contentObject = world.CreateObject("Content", &view);
        content = &contentObject.AddComponent<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->size = {0, 0};
        contentObject.AddComponent<VerticalLayoutGroup>();
        contentObject.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::kPreferredSize;
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content.Set(content);
        scroll->horizontal = false;
        for (int i = 0; i < 10; ++i) {
            const std::string name = "row" + std::to_string(i);
            auto& row = world.CreateObject(name, &contentObject);
            row.AddComponent<RectTransform>().size = {600, 150};
            row.AddComponent<Image>().sprite.name = name;
            auto& button = row.AddComponent<Button>();
            subscriptions.push_back(button.onClick.Add([this, name] { clicks.push_back(name); }));
        }
        world.Step(0.05f);
    }

    float ContentTop() const { return content->screenRect().y + content->screenRect().height; }
    void Finger(TouchPhase phase, Vec2 at) {
        input.InjectTouch(0, phase, at);
        world.Step(0.05f);
    }
    // Down at `from`, then in four equal moves to `to`, then up there.
    void Drag(Vec2 from, Vec2 to) {
        Finger(TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i)
            Finger(TouchPhase::Moved, Vec2::Lerp(from, to, static_cast<float>(i) / 4));
        Finger(TouchPhase::Ended, to);
    }
    void Tap(Vec2 at) {
        Finger(TouchPhase::Began, at);
        Finger(TouchPhase::Ended, at);
    }
    const DrawItem* Drawn(const DrawList& list, const std::string& sprite) {
        for (const DrawItem& item : list.items) {
            if (item.spriteName == sprite)
                return &item;
        }
        return nullptr;
    }

    std::vector<std::string> clicks;  // outlives the world
    std::vector<Subscription> subscriptions;
    World world;
    PointerDispatcher& dispatcher = world.System<PointerDispatcher>();
    Input& input = world.System<Input>();
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, RowsAreDrawnClippedToTheViewAndTapsOutsideItMissThem) {
    EXPECT_EQ(content->rectSize(), (Vec2{600, 1500}));
    const DrawList list = DrawList::Collect(world);
    const DrawItem* row0 = Drawn(list, "row0");
    const DrawItem* row2 = Drawn(list, "row2");
    ASSERT_NE(row0, nullptr);
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(row0->clip, std::optional<Rect>(kView));
    EXPECT_EQ(row2->clip, std::optional<Rect>(kView));
    EXPECT_EQ(row2->rect, (Rect{240, 710, 600, 150}));  // the renderer cuts off its lower third
    EXPECT_EQ(Drawn(list, "row3"), nullptr);

    // Row 2 reaches down to y 710, but below 760 it is hidden, and so it is not there for taps either.
    EXPECT_NE(dispatcher.ReceiverAt({540, 735}), world.Find("/Canvas/View/Content/row2"));
    Tap({540, 735});
    Tap({540, 630});  // row 3, wholly hidden
    EXPECT_TRUE(clicks.empty());
    Tap({540, 800});
    EXPECT_EQ(clicks, (std::vector<std::string>{"row2"}));
}

TEST_F(ScrollView, DraggingMovesTheContentWithTheFingerWithinItsEndsAndClicksNothing) {
    const struct {
        float dragUp;
        float top;  // of the content afterwards
    } drags[] = {
        {150, 1310},    // along with the finger
        {-100, 1210},   // and back
        {5000, 2260},   // no farther than the last row's bottom reaching the view's bottom (1160 + 1100)
        {-5000, 1160},  // no farther than the first row's top at the view's top
    };
    for (const auto& d : drags) {
        // Starting on row 0 and on the gap-free view alike: where the drag begins does not matter.
        Drag({540, 900}, {540, 900 + d.dragUp});
        EXPECT_FLOAT_EQ(ContentTop(), d.top) << "dragged up by " << d.dragUp;
        EXPECT_FALSE(scroll->dragging());
    }
    EXPECT_TRUE(clicks.empty());

    // A finger that wavers less than the drag threshold still taps.
    Finger(TouchPhase::Began, {540, 1100});
    Finger(TouchPhase::Moved, {545, 1104});
    Finger(TouchPhase::Ended, {545, 1104});
    EXPECT_EQ(clicks, (std::vector<std::string>{"row0"}));
    EXPECT_FLOAT_EQ(ContentTop(), 1160);

    // The mouse with its button held drags like a finger.
    input.InjectMouseButton(Input::kLeftButton, true, {540, 1100});
    world.Step(0.05f);
    for (const float y : {1150.0f, 1250.0f, 1300.0f}) {
        input.InjectMouseMove({540, y});
        world.Step(0.05f);
    }
    EXPECT_TRUE(scroll->dragging());
    input.InjectMouseButton(Input::kLeftButton, false, {540, 1300});
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(ContentTop(), 1360);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScrollView, TheWheelOverTheViewScrollsByItsSpeedAndStopsAtTheEnds) {
    input.InjectMouseMove({540, 900});
    world.Step(0.05f);
    const struct {
        float notches;  // towards the user: later rows
        float top;
    } turns[] = {{-1, 1260}, {-2.5f, 1510}, {1, 1410}, {-100, 2260}, {100, 1160}};
    for (const auto& t : turns) {
        input.InjectWheel({0, t.notches});
        world.Step(0.05f);
        EXPECT_FLOAT_EQ(ContentTop(), t.top) << t.notches;
    }
    // Outside the view the wheel does nothing to it.
    input.InjectMouseMove({100, 100});
    input.InjectWheel({0, -1});
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(ContentTop(), 1160);
}

// Rows added at run time make the content longer; rows taken away pull a scrolled list back so the view
// stays covered.
TEST_F(ScrollView, ContentThatShrinksIsHeldInsideItsEnds) {
    Drag({540, 900}, {540, 900 + 5000});
    ASSERT_FLOAT_EQ(ContentTop(), 2260);
    for (int i = 5; i < 10; ++i) world.Find("/Canvas/View/Content/row" + std::to_string(i))->SetActive(false);
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(ContentTop(), 1160 + 750 - 400);
}

}  // namespace
}  // namespace Engine
