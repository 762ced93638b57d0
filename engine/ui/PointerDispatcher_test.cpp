#include "engine/ui/PointerDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every pointer hook it receives into a shared journal.
struct PointerLog : Component {
    Journal* journal = nullptr;
    std::string tag;
    std::vector<PointerEvent> events;
    void Note(const char* what, const PointerEvent& e) {
        journal->push_back(tag + "." + what);
        events.push_back(e);
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
};

// Writes the drags it takes into the same journal, with the movement each one reports.
struct DragLog : Component, DragHandler, ScrollHandler {
    Journal* journal = nullptr;
    std::vector<Vec2> deltas;
    Vec2 scrolled;
    void OnBeginDrag(const PointerEvent&) override { journal->push_back("drag.begin"); }
    void OnDrag(const PointerEvent& e) override {
        journal->push_back("drag.drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(const PointerEvent&) override { journal->push_back("drag.end"); }
    void OnScroll(const PointerEvent& e) override {
        journal->push_back("drag.scroll");
        scrolled += e.scrollDelta;
    }
};

// A 1080 x 1920 screen over a camera at the origin showing 10 units of height (192 pixels a unit). In the
// world: a bush at the centre of the screen and a flower 600 pixels above it. Over the flower lies a panel of
// the user interface, 400 pixels square.
class Pointers : public ::testing::Test {
protected:
    static constexpr Vec2 kBush{540, 960};
    static constexpr Vec2 kPanel{540, 1560};
    static constexpr Vec2 kNothing{100, 100};

    Journal journal;  // outlives the world
    World world;
    PointerDispatcher& dispatcher = world.System<PointerDispatcher>();
    Input& input = world.System<Input>();
    GameObject& hud = world.CreateObject("Hud");
    GameObject& panel = world.CreateObject("Panel", &hud);
    GameObject& bush = world.CreateObject("Bush");
    GameObject& flower = world.CreateObject("Flower");
    PointerLog* panelLog = nullptr;

    void SetUp() override {
        auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
        camera.transform().SetLocalPosition({0, 0, -10});
        camera.orthographicSize = 5;
        hud.AddComponent<Canvas>();
        AddRect(panel, {0, 600}, {400, 400});
        panel.AddComponent<Image>();
        panelLog = &Log(panel, "panel");
        AddCircle(bush, {0, 0});
        AddCircle(flower, {0, 600.0f / 192});
        Log(bush, "bush");
        Log(flower, "flower");
    }

    RectTransform& AddRect(GameObject& o, Vec2 anchored, Vec2 size) {
        auto& r = o.AddComponent<RectTransform>();
        r.size = size;
        r.SetAnchoredPosition(anchored);
        return r;
    }
    void AddCircle(GameObject& o, Vec2 at) {
        o.transform().SetLocalPosition(at);
        o.AddComponent<CircleCollider2D>().radius = 1;
    }
    PointerLog& Log(GameObject& o, std::string tag) {
        auto& l = o.AddComponent<PointerLog>();
        l.journal = &journal;
        l.tag = std::move(tag);
        return l;
    }
    void MouseTo(Vec2 p) {
        input.InjectMouseMove(p);
        world.Step(0.1f);
    }
    void Press(Vec2 p) {
        input.InjectMouseButton(Input::kLeftButton, true, p);
        world.Step(0.1f);
    }
    void Release(Vec2 p) {
        input.InjectMouseButton(Input::kLeftButton, false, p);
        world.Step(0.1f);
    }
    void Finger(int id, TouchPhase phase, Vec2 p) {
        input.InjectTouch(id, phase, p);
        world.Step(0.1f);
    }
};

TEST_F(Pointers, UserInterfaceTakesThePressBeforeTheWorldBehindIt) {
    Press(kPanel);
    EXPECT_TRUE(dispatcher.IsPointerOverUI(kMousePointerId));
    Release(kPanel);
    EXPECT_EQ(journal, (Journal{"panel.down", "panel.up", "panel.click"}));
    ASSERT_EQ(panelLog->events.size(), 3u);
    EXPECT_EQ(panelLog->events[0].pointerId, kMousePointerId);
    EXPECT_EQ(panelLog->events[0].position, kPanel);
    EXPECT_EQ(panelLog->events[2].pointerPress.Get(), &panel);
    EXPECT_NEAR(panelLog->events[0].worldPosition.y, 600.0f / 192, 1e-4f);
}

TEST_F(Pointers, WithoutUserInterfaceThePressReachesTheColliderThroughTheMainCamera) {
    Press(kBush);
    EXPECT_FALSE(dispatcher.IsPointerOverUI(kMousePointerId));
    Release(kBush);
    EXPECT_EQ(journal, (Journal{"bush.down", "bush.up", "bush.click"}));
    Press(kNothing);  // leaving the bush, then pressing on nothing at all
    Release(kNothing);
    EXPECT_EQ(journal, (Journal{"bush.down", "bush.up", "bush.click", "bush.exit"}));
}

TEST_F(Pointers, PressAndReleaseInjectedTogetherStillClick) {
    input.InjectMouseButton(Input::kLeftButton, true, kBush);
    input.InjectMouseButton(Input::kLeftButton, false, kBush);
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(journal, (Journal{"bush.down", "bush.up", "bush.click"}));
}

TEST_F(Pointers, ClickOnlyWhenReleasedOverTheObjectThatTookThePress) {
    Press(kBush);
    MouseTo(kPanel);
    Release(kPanel);
    MouseTo(kNothing);
    EXPECT_EQ(journal, (Journal{"bush.down", "bush.exit", "bush.up", "panel.exit"}));
    journal.clear();
    Press(kBush);
    MouseTo(kNothing);
    Release(kBush);  // back over it in the same frame as the release
    EXPECT_EQ(journal, (Journal{"bush.down", "bush.exit", "bush.up", "bush.click"}));
}

TEST_F(Pointers, TouchesAreSeparatePointersAndLeaveWhenLifted) {
    Finger(0, TouchPhase::Began, kBush);
    Finger(1, TouchPhase::Began, kPanel);
    EXPECT_FALSE(dispatcher.IsPointerOverUI(0));
    EXPECT_TRUE(dispatcher.IsPointerOverUI(1));
    EXPECT_FALSE(dispatcher.IsPointerOverUI(kMousePointerId));  // no mouse seen
    Finger(0, TouchPhase::Moved, kNothing);
    Finger(0, TouchPhase::Ended, kNothing);
    Finger(1, TouchPhase::Ended, kPanel);
    EXPECT_TRUE(dispatcher.IsPointerOverUI(1));  // still answers in the frame it ended
    EXPECT_EQ(journal, (Journal{"bush.down", "panel.down", "bush.exit", "bush.up", "panel.up", "panel.click",
                                "panel.exit"}));
    EXPECT_EQ(panelLog->events.back().pointerId, 1);
    world.Step(0.1f);
    EXPECT_FALSE(dispatcher.IsPointerOverUI(1));
}

// A drag handler on the canvas above the panel: a finger that moves past the threshold lets go of the panel
// (no click) and drags; one that stays within it taps as ever. A cancelled touch ends its drag too.
TEST_F(Pointers, MovingPastTheThresholdDragsInsteadOfClicking) {
    auto& drags = hud.AddComponent<DragLog>();
    drags.journal = &journal;
    Finger(0, TouchPhase::Began, kPanel);
    Finger(0, TouchPhase::Moved, kPanel + Vec2{6, 6});  // 8.5 pixels: not yet
    EXPECT_EQ(journal, (Journal{"panel.down"}));
    Finger(0, TouchPhase::Moved, kPanel + Vec2{6, 26});
    Finger(0, TouchPhase::Moved, kPanel + Vec2{6, 26});  // standing still: no drag step
    Finger(0, TouchPhase::Moved, kPanel + Vec2{16, 26});
    Finger(0, TouchPhase::Ended, kPanel);
    EXPECT_EQ(journal, (Journal{"panel.down", "panel.up", "drag.begin", "drag.drag", "drag.drag", "drag.drag",
                                "drag.end", "panel.exit"}));
    EXPECT_EQ(drags.deltas, (std::vector<Vec2>{{0, 20}, {10, 0}, {-16, -26}}));

    journal.clear();
    Finger(1, TouchPhase::Began, kPanel);
    Finger(1, TouchPhase::Moved, kPanel + Vec2{0, -40});
    Finger(1, TouchPhase::Canceled, kPanel + Vec2{0, -40});
    EXPECT_EQ(journal,
              (Journal{"panel.down", "panel.up", "drag.begin", "drag.drag", "drag.end", "panel.exit"}));

    // The wheel goes to the handler above what is under the mouse; over the bush there is none.
    journal.clear();
    MouseTo(kPanel);
    input.InjectWheel({0, -2});
    world.Step(0.1f);
    MouseTo(kBush);
    input.InjectWheel({0, -2});
    world.Step(0.1f);
    EXPECT_EQ(drags.scrolled, (Vec2{0, -2}));
}

// A resting mouse is not looked up again every frame, but it sees the panel under it go (to the flower
// below, an object gone inactive is not told) and come back, and a press there finds what lies there now.
TEST_F(Pointers, ARestingMouseStillSeesThePanelGoAndComeBack) {
    MouseTo(kPanel);
    world.StepFrames(3, 0.1f);
    EXPECT_TRUE(dispatcher.IsPointerOverUI(kMousePointerId));
    panel.SetActive(false);
    world.Step(0.1f);
    EXPECT_FALSE(dispatcher.IsPointerOverUI(kMousePointerId));
    panel.SetActive(true);
    world.Step(0.1f);
    EXPECT_TRUE(dispatcher.IsPointerOverUI(kMousePointerId));
    EXPECT_EQ(journal, (Journal{"flower.exit"}));
    Press(kPanel);
    Release(kPanel);
    EXPECT_EQ(journal, (Journal{"flower.exit", "panel.down", "panel.up", "panel.click"}));
}

TEST_F(Pointers, CancelledTouchReleasesWithoutAClick) {
    Finger(4, TouchPhase::Began, kBush);
    Finger(4, TouchPhase::Canceled, kBush);
    EXPECT_EQ(journal, (Journal{"bush.down", "bush.up", "bush.exit"}));
}

TEST_F(Pointers, TapsPassThroughWhatDoesNotCatchThem) {
    const struct {
        const char* what;
        void (*change)(GameObject& hud, GameObject& panel);
    } cases[] = {
        {"group lets taps through",
         [](GameObject&, GameObject& p) { p.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"group above lets taps through",
         [](GameObject& h, GameObject&) { h.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"not a raycast target",
         [](GameObject&, GameObject& p) { p.GetComponent<Image>()->raycastTarget = false; }},
        {"image disabled", [](GameObject&, GameObject& p) { p.GetComponent<Image>()->SetEnabled(false); }},
        {"canvas disabled", [](GameObject& h, GameObject&) { h.GetComponent<Canvas>()->SetEnabled(false); }},
        {"canvas inactive", [](GameObject& h, GameObject&) { h.SetActive(false); }},
    };
    for (const auto& c : cases) {
        Journal j;
        World w;
        auto& d = w.System<PointerDispatcher>();
        auto& cam = w.CreateObject("Camera").AddComponent<Camera>();
        cam.orthographicSize = 5;
        auto& h = w.CreateObject("Hud");
        h.AddComponent<Canvas>();
        auto& p = w.CreateObject("Panel", &h);
        p.AddComponent<RectTransform>().size = {400, 400};
        p.AddComponent<Image>();
        auto& f = w.CreateObject("Flower");
        f.AddComponent<CircleCollider2D>();
        auto& log = f.AddComponent<PointerLog>();
        log.journal = &j;
        log.tag = "flower";
        c.change(h, p);
        w.System<Input>().InjectMouseButton(Input::kLeftButton, true, {540, 960});
        w.Step(0.1f);
        EXPECT_FALSE(d.IsPointerOverUI()) << c.what;
        EXPECT_EQ(j, (Journal{"flower.down"})) << c.what;
    }
}

TEST_F(Pointers, TopmostIsTheHigherCanvasOrderThenTheLaterInHierarchy) {
    auto& under = world.CreateObject("Under", &panel);  // a child is drawn over its parent
    AddRect(under, {0, 0}, {100, 100});
    under.AddComponent<Image>();
    Log(under, "under");
    Press(kPanel);
    EXPECT_EQ(journal.back(), "under.down");

    auto& popup = world.CreateObject("Popup");  // a later canvas of equal order lies on top
    popup.AddComponent<Canvas>();
    auto& sheet = world.CreateObject("Sheet", &popup);
    AddRect(sheet, {0, 600}, {50, 50});
    sheet.AddComponent<Image>();
    Log(sheet, "sheet");
    Release(kPanel);
    Press(kPanel);
    EXPECT_EQ(journal.back(), "sheet.down");

    hud.GetComponent<Canvas>()->sortingOrder = 5;  // until the first canvas sorts higher
    Release(kPanel);
    Press(kPanel);
    EXPECT_EQ(journal.back(), "under.down");
    EXPECT_EQ(dispatcher.RaycastUI(kPanel), &under);
    EXPECT_EQ(dispatcher.RaycastUI(kBush), nullptr);
    EXPECT_EQ(dispatcher.RaycastWorld(kBush), &bush);

    // A nested canvas of the popup that overrides the sorting is hit by its own order, above the hud.
    auto& layer = world.CreateObject("Layer", &popup);
    AddRect(layer, {0, 600}, {50, 50});
    layer.AddComponent<Image>();
    layer.AddComponent<Canvas>().sortingOrder = 6;
    Log(layer, "layer");
    EXPECT_EQ(dispatcher.RaycastUI(kPanel), &under);
    layer.GetComponent<Canvas>()->overrideSorting = true;
    EXPECT_EQ(dispatcher.RaycastUI(kPanel), &layer);
}

TEST_F(Pointers, ButtonTakesTapsOnItsLabelAndClicksOnlyWhileInteractable) {
    auto& buttonObject = world.CreateObject("Button", &hud);
    AddRect(buttonObject, {0, -600}, {300, 100});
    buttonObject.AddComponent<Image>();
    auto& button = buttonObject.AddComponent<Button>();
    auto& label = world.CreateObject("Label", &buttonObject);
    AddRect(label, {0, 0}, {200, 50});
    label.AddComponent<Text>().text = "Collect";
    Log(label, "label");
    int clicks = 0;
    const Engine::Subscription listening = button.onClick.Add([&] { ++clicks; });
    const Vec2 at{540, 360};

    Press(at);
    Release(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());  // the label passed its tap to the button
    EXPECT_EQ(dispatcher.ReceiverAt(at), &buttonObject);

    button.interactable = false;
    Press(at);
    Release(at);
    EXPECT_EQ(clicks, 1);

    button.interactable = true;
    hud.AddComponent<CanvasGroup>().interactable = false;
    Press(at);
    Release(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, ObjectDestroyedDuringAPressGetsNothingMore) {
    Press(kBush);
    world.Destroy(bush);
    world.Step(0.1f);
    Release(kBush);
    MouseTo(kNothing);
    EXPECT_EQ(journal, (Journal{"bush.down"}));
}

TEST_F(Pointers, InactiveReceiverIsNotCalled) {
    Press(kBush);
    bush.SetActive(false);
    Release(kBush);  // the bush is gone from under the pointer too
    EXPECT_EQ(journal, (Journal{"bush.down"}));
}

}  // namespace
}  // namespace Engine
