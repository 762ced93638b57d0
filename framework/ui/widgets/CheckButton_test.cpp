/*
 * Checks the check box by itself: what a tap changes, what a subscriber reads at that moment, and
 * what is logged. The fixture shows a started control on a canvas and stores the state seen inside
 * onClick. Changes made by code are compared with taps, since both update the sprite but only taps
 * raise the event.
 */
#include "framework/ui/widgets/CheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/ui/widgets/testing/UiWorld.h"

namespace Modules::Framework::UI::Widgets {
namespace {

class CheckButtonTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    void SetUp() override {
        auto root = Detached("Check", {0, -400});
        check = &root->AddComponent<CheckButton>();
        check->buttonImage.Set(root->GetComponent<Engine::Image>());
        check->spriteChecked.name = "checked";
        check->spriteUnchecked.name = "unchecked";
        // What a subscriber reads when it hears of the tap.
        check->onClick.Add([this] { heard.push_back(check->isChecked()); }, &listening);
        object = &Show(std::move(root));
        // This step runs Start, which sets the first sprite and writes a line to the log.
        world.Step(kFrame);  // started
    }
    const std::string& sprite() const { return object->GetComponent<Engine::Image>()->sprite.name; }

    Engine::LogCapture log;
    CheckButton* check = nullptr;
    Engine::GameObject* object = nullptr;
    std::vector<bool> heard;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(CheckButtonTest, EachTapFlipsItAndItsSpriteBeforeTellingSubscribers) {
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(sprite(), "unchecked");

    Tap(*object);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(sprite(), "checked");
    Tap(*object);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(sprite(), "unchecked");
    // The values were read inside the handler, so true then false proves that the flip comes
    // before the event.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(CheckButtonTest, SettingTheStateShowsItAndRaisesNothing) {
    check->SetIsChecked(true);
    EXPECT_EQ(sprite(), "checked");
    check->SetIsChecked(true);
    EXPECT_EQ(sprite(), "checked");
    check->SetIsChecked(false);
    EXPECT_EQ(sprite(), "unchecked");
    EXPECT_TRUE(heard.empty());
}

TEST_F(CheckButtonTest, EveryBackgroundUpdateLogsTheState) {
    // Drops the line written by Start during SetUp, so the list below holds just the two updates
    // made here.
    log.Clear();
    check->SetIsChecked(true);
    Tap(*object);
    // The setter gives True and the tap flips it to False, one line for each.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info),
              (std::vector<std::string>{"/Canvas/Check isChecked: True", "/Canvas/Check isChecked: False"}));
}

}  // namespace
}  // namespace Modules::Framework::UI::Widgets
