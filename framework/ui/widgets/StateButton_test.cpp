/*
 * Drives a StateButton with simulated taps and counts onClick and onClickComplete. The fixture
 * builds one button whose image sits on its own object and which has no click animation, so both
 * counters move together. A parameterized suite on top of it replays timed series of taps against
 * the double-tap guard. The template test builds a button from JSON instead, with the image and
 * the animation on child objects, and there completion comes later than the click.
 */
#include "framework/ui/widgets/StateButton.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "framework/ui/widgets/testing/UiWorld.h"

namespace Modules::Framework::UI::Widgets {
namespace {

class StateButtonTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    void SetUp() override {
        // The object is wired while still detached, because Awake reads buttonImage once to bind
        // the taps and Start draws from the sprite names.
        auto root = Detached("Button", {0, -400});
        button = &root->AddComponent<StateButton>();
        button->buttonImage.Set(root->GetComponent<Engine::Image>());
        button->spriteEnabled.name = "enabled";
        button->spriteDisabled.name = "disabled";
        button->onClick.Add([this] { ++clicks; }, &listening);
        button->onClickComplete.Add([this] { ++completes; }, &listening);
        object = &Show(std::move(root));
        world.Step(kFrame);  // started
    }
    const std::string& sprite() const { return object->GetComponent<Engine::Image>()->sprite.name; }

    StateButton* button = nullptr;
    Engine::GameObject* object = nullptr;
    int clicks = 0;
    int completes = 0;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(StateButtonTest, ADisabledButtonShowsItsDisabledSpriteAndIgnoresTaps) {
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(sprite(), "enabled");

    button->SetIsEnabled(false);
    EXPECT_EQ(sprite(), "disabled");
    Tap(*object);
    // Calling the handler directly shows that HandleClick itself refuses, whatever the routing of
    // taps does with a disabled button.
    button->HandleClick();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(completes, 0);

    button->SetIsEnabled(true);
    EXPECT_EQ(sprite(), "enabled");
    Tap(*object);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(StateButtonTest, TapsWhileDisabledDoNotCountForTheDoubleTapGuard) {
    // The interval stays at its default of 1 s, so the second tap would be refused if the first
    // had been recorded. HandleClick returns on the disabled check before it stores a time.
    button->disableDoubleClick = true;
    button->SetIsEnabled(false);
    Tap(*object);
    button->SetIsEnabled(true);
    Tap(*object);  // 0.2 s after the refused one
    EXPECT_EQ(clicks, 1);
}

// One series of taps and the clicks it must give. There is one tap more than there are gaps, so
// two gaps mean three taps.
struct GuardCase {
    const char* name;
    bool disableDoubleClick;
    float interval;
    std::vector<float> gaps;  // seconds from each tap to the next, the first tap coming right after start
    int accepted;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in messages in
    // place of the raw bytes of the struct.
    friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

class DoubleTapGuard : public StateButtonTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(DoubleTapGuard, CountsTheTapsThatComeLateEnoughAfterTheLastAcceptedOne) {
    const GuardCase& c = GetParam();
    button->disableDoubleClick = c.disableDoubleClick;
    button->doubleClickInterval = c.interval;
    Tap(*object);
    for (float gap : c.gaps) {
        // Gaps run from tap to tap, so the frames spent on a tap are taken off the wait.
        Wait(gap - 2 * kFrame);  // a tap takes two frames
        Tap(*object);
    }
    EXPECT_EQ(clicks, c.accepted);
    EXPECT_EQ(completes, c.accepted);
}

// In the case with an interval of 2 the taps fall at 0, 1.5 and 2.1 s: the second is refused, and
// the third is taken because it is measured from the first. Case names become part of the test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleTapGuard,
    ::testing::Values(
        GuardCase{"SecondTapAfterHalfASecondIsIgnored", true, 1, {0.5f}, 1},
        GuardCase{"SecondTapAfterOnePointTwoSecondsIsTaken", true, 1, {1.2f}, 2},
        // 0.5 s, then 0.7 s more: 1.2 s after the accepted tap, though only 0.7 s after the last
        GuardCase{"AnIgnoredTapDoesNotRestartTheWait", true, 1, {0.5f, 0.7f}, 2},
        GuardCase{"ALongerIntervalHoldsLonger", true, 2, {1.5f, 0.6f}, 2},
        GuardCase{"WithoutTheGuardEveryTapCounts", false, 1, {0.2f, 0.2f, 0.3f}, 4}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

TEST(StateButtonTemplate, IsBuiltFromItsAuthoredFields) {
    Testing::UiWorld ui;
    const auto json = Engine::Json::parse(R"({
      "name": "Play",
      "components": [
        { "type": "RectTransform", "size": { "x": 300, "y": 120 } },
        { "type": "StateButton", "disableDoubleClick": true, "doubleClickInterval": 2,
          "buttonImage": "Background", "spriteEnabled": "ui/play_on", "spriteDisabled": "ui/play_off",
          "clickAnimation": "Pump" }
      ],
      "children": [
        { "name": "Background", "components": [ { "type": "RectTransform", "size": { "x": 300, "y": 120 } },
                                                { "type": "Image" } ] },
        { "name": "Pump", "components": [ { "type": "PumpAnimation", "animateTransform": ".." } ] }
      ] })");
    Engine::LogCapture log;
    Engine::ContentReport report;
    auto tmpl = Engine::Template::FromJson(json, "play", "play.json", report);
    ASSERT_NE(tmpl, nullptr);
    Engine::GameObject* play = Engine::Instantiate(ui.world, *tmpl, &ui.canvas);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(report.Ok()) << report.ToString();
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
    auto* button = play->GetComponent<StateButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->disableDoubleClick);
    EXPECT_EQ(button->doubleClickInterval, 2.0f);
    EXPECT_EQ(Engine::ComponentRegistry::Fields(*button)["spriteDisabled"], "ui/play_off");

    int clicks = 0;
    int completes = 0;
    // Declared after the counters, so it is destroyed before them and no handler outlives the
    // variables it captured by reference.
    Engine::Subscription listening;
    button->onClick.Add([&] { ++clicks; }, &listening);
    button->onClickComplete.Add([&] { ++completes; }, &listening);
    Engine::GameObject* background = play->Find("Background");
    // The tap goes to the child that holds the image, since buttonImage names "Background" and not
    // the button's own object.
    ui.Tap(*background);
    EXPECT_EQ(background->GetComponent<Engine::Image>()->sprite.name, "ui/play_on");
    EXPECT_EQ(clicks, 1);
    // The click is raised at once, but completion waits for the "Pump" animation, which is still
    // playing here and has ended after another 0.5 s.
    EXPECT_EQ(completes, 0);
    ui.Wait(0.5f);
    EXPECT_EQ(completes, 1);
    ui.Tap(*background);  // 0.7 s later: inside the authored 2 s
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Modules::Framework::UI::Widgets
