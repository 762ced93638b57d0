// The game's display panels and buttons: what their properties show, and the two buttons that leave the
// screen, tapped through the pointer path over the shipped main scene.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/gamemodes/GameModeBehaviour.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/widgets/testing/UiWorld.h"
#include "game/testing/ShippedMainScene.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/ui/widgets/NavigationButtons.h"
#include "game/ui/widgets/Panels.h"
#include "game/ui/widgets/ProgressBars.h"
#include "game/ui/widgets/UpgradeButton.h"

namespace Modules::Game::UI::Widgets {
namespace {

using Framework::UI::Widgets::Testing::UiWorld;

// Builds one control at a time on a canvas of its own small world, so a test can set a property
// and read back what the control's children show.
class WidgetTest : public ::testing::Test, protected UiWorld {
protected:
    // A control of kind T on a rectangle with one text child per name, wired by `wire`, woken on the canvas.
    template <class T>
    T& Make(const std::vector<std::string>& texts, const std::function<void(T&, Engine::GameObject&)>& wire) {
        // The children are added and wired while the object is still detached. Awake then finds
        // them in place, which matters to BoostButton, which reads its fill's position there, and
        // to ProgressBarWithEndCaps, which counts its children there.
        auto root = Detached("Control");
        T& control = root->AddComponent<T>();
        for (const std::string& name : texts) Child(*root, name).AddComponent<Engine::Text>();
        wire(control, *root);
        // The handle is given away here, which is why the reference to the control was taken
        // before.
        Show(std::move(root));
        return control;
    }
    // The name must be one of the texts passed to Make, since the found object is used without a
    // check.
    static Engine::Text* TextOf(Engine::GameObject& root, const std::string& name) {
        return root.Find(name)->GetComponent<Engine::Text>();
    }
};

// Currency buttons show whole units; the other amounts keep up to two decimals.
TEST_F(WidgetTest, AmountsShowInTheDisplayFormCurrencyButtonsInWholeUnits) {
    // One amount, the text expected on a currency button and the text expected on the three other
    // controls.
    struct Case {
        double amount;
        std::string currencyButton;
        std::string others;
    };
    auto& currency = Make<CurrencyButton>({"Amount", "Label"}, [](auto& b, auto& root) {
        b.textAmount.Set(TextOf(root, "Amount"));
        b.textLabel.Set(TextOf(root, "Label"));
        b.imageIcon.Set(root.template GetComponent<Engine::Image>());
    });
    auto& upgrade = Make<UpgradeButton>(
        {"Amount"}, [](auto& b, auto& root) { b.textAmount.Set(TextOf(root, "Amount")); });
    auto& charge =
        Make<ChargeButton>({"Amount"}, [](auto& b, auto& root) { b.textAmount.Set(TextOf(root, "Amount")); });
    auto& panel = Make<CurrencyPanel>({"Amount"},
                                      [](auto& p, auto& root) { p.textAmount.Set(TextOf(root, "Amount")); });
    // 12.9 and 999.5 tell the two forms apart: the currency button drops the fraction and does not
    // round 999.5 up to 1000. For 1234.99 the floor gives 1234, which shortens to the same "1.23
    // k". An amount without a unit letter still ends in a space, so the expected strings carry
    // one.
    for (const Case& c : {Case{12.9, "12 ", "12.9 "}, Case{1234.99, "1.23 k", "1.23 k"},
                          Case{999.5, "999 ", "999.5 "}, Case{2500000, "2.5 M", "2.5 M"}}) {
        SCOPED_TRACE(c.amount);
        currency.SetAmount(c.amount);
        upgrade.SetAmount(c.amount);
        charge.SetAmount(c.amount);
        panel.SetAmount(c.amount);
        EXPECT_EQ(currency.textAmount.Get()->text, c.currencyButton);
        // Only the text loses the fraction; the getter still returns the amount that was set.
        EXPECT_DOUBLE_EQ(currency.amount(), c.amount);
        EXPECT_EQ(upgrade.textAmount.Get()->text, c.others);
        EXPECT_EQ(charge.textAmount.Get()->text, c.others);
        EXPECT_EQ(panel.textAmount.Get()->text, c.others);
    }
}

TEST_F(WidgetTest, PanelsShowTheirValuesAndSkipWhatIsNotWired) {
    auto& info = Make<ProductInfoPanel>({"Level", "Amount"}, [](auto& p, auto& root) {
        p.textLevel.Set(TextOf(root, "Level"));
        p.textAmount.Set(TextOf(root, "Amount"));
    });
    info.SetLevel(7);
    info.SetAmount(40.5);
    // The amount was set first, so the text expected below is right only if setting the maximum
    // redraws it too.
    info.SetMaxAmount(100);
    EXPECT_EQ(info.textLevel.Get()->text, "7");
    EXPECT_EQ(info.textAmount.Get()->text, "40.5/100");

    auto& resource = Make<ResourcePanel>(
        {"Amount"}, [](auto& p, auto& root) { p.textAmount.Set(TextOf(root, "Amount")); });
    // A resource shows all its digits, where a currency panel would shorten an amount of this size
    // to thousands.
    resource.SetAmount(12345);
    EXPECT_EQ(resource.textAmount.Get()->text, "12345");

    // Nothing wired: the values are kept and nothing breaks.
    auto& bare = Make<ProductInfoPanel>({}, [](auto&, auto&) {});
    // ChargeButton makes its three controls optional in its constructor, so leaving them all out
    // is a supported layout.
    auto& bareCharge = Make<ChargeButton>({}, [](auto&, auto&) {});
    auto& barePanel = Make<ResourcePanel>({}, [](auto&, auto&) {});
    bare.SetAmount(3);
    bare.SetThumbnail(Engine::AssetRef<Engine::Sprite>("thumb"));
    bareCharge.SetLabel("Boost");
    bareCharge.SetAmount(2);
    barePanel.SetAmount(5);
    EXPECT_EQ(bare.amount(), 3);
    EXPECT_EQ(bareCharge.label(), "Boost");
    EXPECT_EQ(barePanel.amount(), 5);
}

// The fill of a booster of height 80 sinks by the share of the charges that are spent.
TEST_F(WidgetTest, ABoostButtonsFillSinksByItsEmptyShare) {
    // The fill's authored place is (10, 20) and its size 60 by 80. It is wired before the button
    // wakes, so Awake records y 20 and height 80.
    auto& boost = Make<BoostButton>({}, [this](auto& b, auto& root) {
        auto& fill = Child(root, "Fill", {10, 20}, {60, 80});
        b.imageFill.Set(fill.template GetComponent<Engine::Image>());
    });
    const auto* fill = boost.imageFill.Get()->gameObject().template GetComponent<Engine::RectTransform>();
    // Empty share times 80 is taken off 20: 0.25 gives 20 - 60 = -40 and 0 gives 20 - 80 = -60.
    // The last two fills lie outside 0..1 and land where 0 and 1 do. Going down and back to 20
    // also shows that each call starts from the recorded place and not from the current one.
    for (const auto& [f, y] :
         std::vector<std::pair<float, float>>{{1, 20}, {0.25f, -40}, {0, -60}, {-1, -60}, {3, 20}}) {
        SCOPED_TRACE(f);
        boost.SetFill(f);
        EXPECT_EQ(fill->anchoredPosition(), (Engine::Vec2{10, y}));
    }
}

TEST_F(WidgetTest, ASteppedBarShowsTheForegroundOfEachStepReached) {
    // Each front is a child of its step, so hiding the front leaves the step's background showing.
    auto& bar = Make<ProgressBarWithSteps>({}, [this](auto& b, auto& root) {
        for (int k = 0; k < 5; ++k) {
            auto& step = Child(root, "Step" + std::to_string(k));
            auto& front = Child(step, "Front");
            b.steps.push_back({});
            b.steps.back().background.Set(step.template GetComponent<Engine::Image>());
            b.steps.back().foreground.Set(front.template GetComponent<Engine::Image>());
        }
    });
    // Reads each foreground's own active flag, in step order.
    const auto shown = [&] {
        std::vector<bool> out;
        for (const auto& step : bar.steps) out.push_back(step.foreground.Get()->gameObject().activeSelf());
        return out;
    };
    // The same bar takes all the values in turn. 7 exceeds the five steps and lights them all, 1
    // after it shows that reached steps are switched off again, and -2 lights none.
    for (const auto& [n, expected] :
         std::vector<std::pair<std::int32_t, std::vector<bool>>>{{0, {false, false, false, false, false}},
                                                                 {3, {true, true, true, false, false}},
                                                                 {7, {true, true, true, true, true}},
                                                                 {1, {true, false, false, false, false}},
                                                                 {-2, {false, false, false, false, false}}}) {
        SCOPED_TRACE(n);
        bar.SetProgress(n);
        EXPECT_EQ(shown(), expected);
    }
}

// Caps of 40 on a bar of 300 leave 220 for the centre; a bar of 60 leaves none; a bar without exactly
// three children never changes.
TEST_F(WidgetTest, AnEndCappedBarStretchesItsCentreOverWhatTheCapsLeave) {
    // Every part starts 40 wide, the centre included, so a width of 40 later means that the part
    // was not touched.
    const auto bar = [this](float width, int children) -> ProgressBarWithEndCaps& {
        return Make<ProgressBarWithEndCaps>({}, [&](auto&, auto& root) {
            root.template GetComponent<Engine::RectTransform>()->size = {width, 40};
            for (int i = 0; i < children; ++i) Child(root, "Part" + std::to_string(i), {}, {40, 40});
        });
    };
    // The second child is the centre of a three-part bar; in the two-part bar it is merely a part
    // that must keep its width.
    const auto centreWidth = [](ProgressBarWithEndCaps& b) {
        return b.gameObject().children()[1]->GetComponent<Engine::RectTransform>()->size.x;
    };
    auto& wide = bar(300, 3);
    auto& narrow = bar(60, 3);
    auto& twoParts = bar(300, 2);
    // The wide bar has 300 - 80 = 220 to share, so 0.5 gives 110, while 2 and -1 are held to 220
    // and 0. The narrow bar has 60 - 80 = -20, which counts as 0 at any progress. In the two-part
    // bar Awake stops before it finds any piece, so SetProgress returns early.
    for (const auto& [p, expected] :
         std::vector<std::pair<float, float>>{{0.5f, 110}, {1, 220}, {2, 220}, {-1, 0}, {0, 0}}) {
        SCOPED_TRACE(p);
        wide.SetProgress(p);
        narrow.SetProgress(p);
        twoParts.SetProgress(p);
        EXPECT_FLOAT_EQ(centreWidth(wide), expected);
        EXPECT_FLOAT_EQ(centreWidth(narrow), 0);
        EXPECT_FLOAT_EQ(centreWidth(twoParts), 40);
    }
}

// Over the shipped main scene: a tap on the world-map button switches to the world map, one on a popup
// button opens the popup it names.
class NavigationTest : public ::testing::Test, protected Testing::ShippedMainScene {
protected:
    NavigationTest() : ShippedMainScene(kFrame) {
        // Above every screen of the scene.
        canvas = &world->CreateObject("TestCanvas");
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 10000;
    }
    template <class T>
    T& Button(Engine::Vec2 offset) {
        // The button is completed while detached and joins the canvas last, so its image and popup
        // id are already set when it enters the world.
        auto root = world->CreateDetached("Button");
        root->AddComponent<Engine::RectTransform>().SetAnchoredPosition(offset);
        T& button = root->AddComponent<T>();
        button.buttonImage.Set(&root->AddComponent<Engine::Image>());
        // Only PopupButton has a popupId, so the assignment must not be compiled for
        // WorldMapButton.
        if constexpr (std::is_same_v<T, PopupButton>)
            button.popupId = "settings";
        world->Adopt(std::move(root), canvas);
        return button;
    }
    // A press and a release at the button's centre, each followed by a step of its own so that the
    // world sees them in separate frames.
    void Tap(const Engine::Component& button) {
        const Engine::Vec2 at =
            button.gameObject().GetComponent<Engine::RectTransform>()->screenRect().Center();
        auto& input = world->System<Engine::Input>();
        input.InjectMouseButton(Engine::Input::kLeftButton, true, at);
        world->Step(kFrame);
        input.InjectMouseButton(Engine::Input::kLeftButton, false, at);
        world->Step(kFrame);
    }

    // Static, so the constructor can pass it to the base before any member of the fixture exists.
    static constexpr float kFrame = 0.05f;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(NavigationTest, TheWorldMapAndPopupButtonsGoWhereTheySay) {
    // Fatal checks, because everything below works through the loaded scene and these two
    // managers.
    ASSERT_TRUE(loaded);
    auto* modes = Framework::Services::ServiceContainer::Get<Framework::GameModes::GameModeManager>();
    auto* popups = Framework::Services::ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    ASSERT_NE(modes, nullptr);
    ASSERT_NE(popups, nullptr);
    // Starting from another mode makes the switch visible; had the world map been active already,
    // the check after the tap would prove nothing.
    modes->SwitchTo("basezone");
    ASSERT_NE(modes->FindActiveGameMode(), nullptr);
    ASSERT_EQ(modes->FindActiveGameMode()->gameModeId, "basezone");

    auto& toMap = Button<WorldMapButton>({0, -600});
    auto& toSettings = Button<PopupButton>({0, -800});
    // Gives the new buttons a frame in the world before the first tap reads their position on
    // screen.
    world->Step(kFrame);
    Tap(toMap);
    ASSERT_NE(modes->FindActiveGameMode(), nullptr);
    EXPECT_EQ(modes->FindActiveGameMode()->gameModeId, "worldmap");
    // Checked between the two taps, so that the popup seen at the end can only come from the
    // second one.
    EXPECT_FALSE(popups->IsVisible("settings"));
    Tap(toSettings);
    EXPECT_TRUE(popups->IsVisible("settings"));
}

}  // namespace
}  // namespace Modules::Game::UI::Widgets
