/*
 * Checks the opt-out popup at two levels. The first fixture builds a bare popup by hand, calls the
 * click handlers directly and compares the boxes with the preference store, the reported changes
 * and the log. The second instantiates the authored popup through the popup service and drives it
 * with injected mouse input, so layout, texts and closing are covered too. In both, ticks reach
 * the store only through the confirm button, and a newly opened popup reads its boxes from the
 * store.
 */
#include "framework/settings/SettingsPopup.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/settings/SettingsButton.h"
#include "framework/settings/testing/SettingsWorld.h"
#include "framework/ui/popups/PopupManager.h"

namespace Modules::Framework::Settings {
namespace {

using UI::Widgets::CheckButton;
using UI::Widgets::SubmitButton;

// Seconds per step, so StepSeconds(1, kFrame) covers a second in roughly 62 steps.
constexpr float kFrame = 0.016f;
// The order matters: Stored() lists values in it, the case loop pairs keys with values by index,
// and the first test expects the changes to be reported in it.
const char* const kKeys[] = {SettingsPopup::kOptOutFacebook, SettingsPopup::kOptOutGameAnalytics,
                             SettingsPopup::kOptOutIronSource};

class SettingsPopupTest : public ::testing::Test {
protected:
    SettingsPopupTest() {
        // Records the reported keys in order, repeats included, so a test can count the writes as
        // well as name them.
        game.settings->onChange.Add([this](const std::string& key) { changes.push_back(key); }, &listening);
    }

    // The popup as a layout would build it, started; without the two last boxes when `allBoxes` is off.
    SettingsPopup& Open(bool allBoxes = true) {
        // The tree stays detached until the popup's id and references are set, so that its Awake
        // and Start already find them.
        auto root = game.world.CreateDetached("Settings");
        auto& popup = root->AddComponent<SettingsPopup>();
        popup.popupId = "settings";
        auto child = [&](const char* name) -> Engine::GameObject& {
            return game.world.Adopt(game.world.CreateDetached(name), root.get());
        };
        popup.checkButtonFacebook.Set(&child("Facebook").AddComponent<CheckButton>());
        if (allBoxes) {
            popup.checkButtonGameAnalytics.Set(&child("GameAnalytics").AddComponent<CheckButton>());
            popup.checkButtonIronSource.Set(&child("IronSource").AddComponent<CheckButton>());
        }
        submit = &child("Confirm").AddComponent<SubmitButton>();
        popup.submitButton.Set(submit);
        // Ownership passes to the world here, and the step lets the popup start. The returned
        // reference and `submit` hold only until that popup is destroyed.
        game.world.Adopt(std::move(root), nullptr);
        game.world.Step(kFrame);
        return popup;
    }
    // Reads all three boxes without a null check, so it is only for popups opened with every box.
    static std::vector<bool> Ticks(const SettingsPopup& popup) {
        return {popup.checkButtonFacebook->isChecked(), popup.checkButtonGameAnalytics->isChecked(),
                popup.checkButtonIronSource->isChecked()};
    }
    // Gives -1 for an absent key, which keeps "never stored" apart from a stored 0: with only the
    // first key set to 1 the result is {1, -1, -1}.
    std::vector<int> Stored() const {
        std::vector<int> out;
        for (const char* key : kKeys)
            out.push_back(game.store.HasKey(key) ? game.store.GetInt(key, -99) : -1);
        return out;
    }

    Testing::SettingsWorld game;
    // The confirm button of the popup opened last; each Open() replaces it.
    SubmitButton* submit = nullptr;
    std::vector<std::string> changes;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(SettingsPopupTest, WithoutEntriesEveryBoxIsClearAndConfirmingStoresZeroForEach) {
    SettingsPopup& popup = Open();
    EXPECT_EQ(Ticks(popup), (std::vector<bool>{false, false, false}));
    // Opening a popup must not write: no change is reported and the keys stay absent rather than
    // becoming 0.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Stored(), (std::vector<int>{-1, -1, -1}));

    submit->HandleClick();
    EXPECT_EQ(Stored(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(changes, (std::vector<std::string>(std::begin(kKeys), std::end(kKeys))));
    // One flush for each stored key, not one for the whole confirmation.
    EXPECT_EQ(game.store.FlushCount(), 3);
}

TEST_F(SettingsPopupTest, TickingOnlyChangesTheBoxesUntilConfirmed) {
    SettingsPopup& popup = Open();
    // One click ticks a box and a second clears it again, so the box clicked twice ends clear and
    // the expected ticks are {true, true, false}.
    popup.checkButtonFacebook->HandleClick();
    popup.checkButtonIronSource->HandleClick();
    popup.checkButtonIronSource->HandleClick();
    popup.checkButtonGameAnalytics->HandleClick();
    EXPECT_EQ(Ticks(popup), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(game.store.FlushCount(), 0);
    EXPECT_EQ(Stored(), (std::vector<int>{-1, -1, -1}));

    submit->HandleClick();
    EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 0}));
    // Confirming does not switch the popup to storing at once: the cleared box leaves {1, 1, 0} in
    // the store until the next confirm turns it into {0, 1, 0}.
    popup.checkButtonFacebook->HandleClick();
    EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 0}));
    submit->HandleClick();
    EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(changes.size(), 6u);  // every confirm writes all three, changed or not
}

TEST_F(SettingsPopupTest, ABoxIsTickedExactlyWhenItsKeyHoldsOne) {
    struct Case {
        std::optional<int> facebook, gameAnalytics, ironSource;
        std::vector<bool> ticks;
    };
    // An empty optional means the key is absent, which must show a clear box just as a stored 0
    // does.
    const Case cases[] = {
        {1, 1, 1, {true, true, true}},
        {0, 1, std::nullopt, {false, true, false}},
        {2, -1, 1, {false, false, true}},  // only exactly 1 means opted out
    };
    for (const Case& c : cases) {
        const std::optional<int> values[] = {c.facebook, c.gameAnalytics, c.ironSource};
        for (std::size_t i = 0; i < 3; ++i) {
            if (values[i]) {
                game.store.SetInt(kKeys[i], *values[i]);
            } else {
                // The cases share one store, so an absent value has to be deleted: otherwise the
                // third key would keep the 1 of the first case and its box would be ticked in the
                // second.
                game.store.DeleteKey(kKeys[i]);
            }
        }
        SettingsPopup& popup = Open();
        EXPECT_EQ(Ticks(popup), c.ticks);
        // Removes this popup before the next case opens its own; the box states are read from the
        // store on opening, so each case needs a fresh one.
        game.world.Destroy(popup.gameObject());
        game.world.Step(kFrame);
    }
    game.store.SetString(SettingsPopup::kOptOutFacebook, "1");  // not a number: reads as 0
    EXPECT_FALSE(Open().checkButtonFacebook->isChecked());
}

TEST_F(SettingsPopupTest, StartingLogsTheSocialOptOutOnceAsInformationAndOnceAsWarning) {
    Engine::LogCapture log;
    Open();
    // The message is the bare value of the first key, and an absent key is logged as 0.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "0"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "0"), 1);

    game.store.SetInt(SettingsPopup::kOptOutFacebook, 1);
    // The 7 is a marker: if the analytics value were logged as a warning too, the exact list of
    // warnings below would contain it.
    game.store.SetInt(SettingsPopup::kOptOutGameAnalytics, 7);
    log.Clear();
    Open();
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "1"), 1);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), (std::vector<std::string>{"1"}));
}

TEST_F(SettingsPopupTest, MissingBoxesAreSkipped) {
    // Set directly in the store, which does not go through the settings manager and so adds
    // nothing to `changes`.
    game.store.SetInt(SettingsPopup::kOptOutIronSource, 1);
    SettingsPopup& popup = Open(false);
    popup.checkButtonFacebook->HandleClick();
    submit->HandleClick();
    // A key whose box is missing is left as it was: the second stays absent and the third keeps
    // its 1 instead of being overwritten with 0.
    EXPECT_EQ(Stored(), (std::vector<int>{1, -1, 1}));
    EXPECT_EQ(changes, (std::vector<std::string>{SettingsPopup::kOptOutFacebook}));
}

// The authored popup, opened by a settings button through the game's popup service and tapped as a player
// taps.
class SettingsPopupContentTest : public ::testing::Test {
protected:
    SettingsPopupContentTest() {
        // Both services are placed under the container before the popup manager is looked up in
        // it.
        Engine::Instantiate(game.world, "services/localization", &game.container->gameObject());
        Engine::Instantiate(game.world, "services/popups", &game.container->gameObject());
        popups = Services::ServiceContainer::Get<UI::Popups::PopupManager>();
        button = &game.world.CreateObject("SettingsButton").AddComponent<SettingsButton>();
        game.world.Step(kFrame);
    }

    // Aims at the centre of the object's screen rectangle, so the object needs a RectTransform and
    // must not be covered at that point.
    void Tap(const Engine::GameObject& object) {
        TapAt(object.GetComponent<Engine::RectTransform>()->screenRect().Center());
    }
    // Press and release get a step each, at the same point, so that they are handled as one click.
    void TapAt(Engine::Vec2 point) {
        input.InjectMouseButton(Engine::Input::kLeftButton, true, point);
        game.world.Step(kFrame);
        input.InjectMouseButton(Engine::Input::kLeftButton, false, point);
        game.world.Step(kFrame);
    }
    // Gives null when no settings popup is showing, so callers assert the result before using it.
    SettingsPopup* OpenFromButton() {
        button->HandleClick();
        game.world.StepSeconds(1, kFrame);  // started, entry animation over
        return popups->Find<SettingsPopup>("settings");
    }

    Testing::SettingsWorld game;
    Engine::Input& input = game.world.System<Engine::Input>();
    Engine::PointerDispatcher& pointers = game.world.System<Engine::PointerDispatcher>();
    UI::Popups::PopupManager* popups = nullptr;
    SettingsButton* button = nullptr;
};

TEST_F(SettingsPopupContentTest, TheAuthoredPopupShowsTheStoredOptOutsAndStoresTheTicksOnConfirm) {
    ASSERT_NE(popups, nullptr);
    // Capturing starts after the fixture's setup, so the exact list of warnings below holds only
    // what opening the popup logs.
    Engine::LogCapture log;
    SettingsPopup* popup = OpenFromButton();
    ASSERT_NE(popup, nullptr);
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    EXPECT_EQ(warnings, (std::vector<std::string>{"SHOW POPUP settings", "0"}));  // after the base start

    ASSERT_NE(popup->checkButtonFacebook.Get(), nullptr);
    ASSERT_NE(popup->checkButtonGameAnalytics.Get(), nullptr);
    ASSERT_NE(popup->checkButtonIronSource.Get(), nullptr);
    ASSERT_NE(popup->submitButton.Get(), nullptr);
    EXPECT_FALSE(popup->checkButtonFacebook->isChecked());
    EXPECT_FALSE(popup->checkButtonGameAnalytics->isChecked());
    EXPECT_FALSE(popup->checkButtonIronSource->isChecked());
    auto label = [&](const char* row) {
        return popup->gameObject().Find(row)->GetComponent<Engine::Text>()->text;
    };
    EXPECT_EQ(label("Wrapper/Title"), "Settings");
    EXPECT_EQ(label("Wrapper/OptOutGameAnalytics/Label"), "Opt out of game analytics");
    EXPECT_EQ(label("Wrapper/ButtonConfirm/Label"), "Save");
    // The wording of these rows is left open; a text starting with "settings." would mean that the
    // key was shown untranslated.
    for (const char* row : {"Wrapper/Hint", "Wrapper/OptOutFacebook/Label", "Wrapper/OptOutIronSource/Label"})
        EXPECT_EQ(label(row).rfind("settings.", 0), std::string::npos) << row << " shows its key";

    Tap(popup->checkButtonFacebook->gameObject());
    EXPECT_TRUE(popup->checkButtonFacebook->isChecked());
    EXPECT_FALSE(popup->checkButtonGameAnalytics->isChecked());
    // The tap has ticked the box, yet the key must still be absent because nothing has been
    // confirmed.
    EXPECT_FALSE(game.store.HasKey(SettingsPopup::kOptOutFacebook));

    Tap(popup->submitButton->gameObject());
    EXPECT_EQ(game.store.GetInt(SettingsPopup::kOptOutFacebook, -1), 1);
    EXPECT_EQ(game.store.GetInt(SettingsPopup::kOptOutGameAnalytics, -1), 0);
    EXPECT_EQ(game.store.GetInt(SettingsPopup::kOptOutIronSource, -1), 0);
    EXPECT_TRUE(popups->IsVisible("settings"));  // confirming stores, it does not close

    // The popup is still open, so this click only logs the refusal instead of showing a second
    // one.
    button->HandleClick();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Allow multiple popups == false: settings"), 1);
    popups->HideAll();
    game.world.StepSeconds(1, kFrame);
    EXPECT_FALSE(popups->IsVisible("settings"));

    popup = OpenFromButton();  // a fresh popup shows what was stored
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->checkButtonFacebook->isChecked());
    EXPECT_FALSE(popup->checkButtonIronSource->isChecked());
    // The capture spans both openings: the first logged 0, so the single 1 comes from the reopened
    // popup.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "1"), 1);
}

// The close button and the backdrop leave without storing: the boxes ticked or cleared meanwhile are
// forgotten, and the next showing shows what was stored before.
TEST_F(SettingsPopupContentTest, ClosingWithoutSavingKeepsTheStoredOptOuts) {
    // One key is set and one left absent, so each round both ticks a clear box and clears a ticked
    // one. Since neither may be stored, the second round starts from the same state as the first.
    game.store.SetInt(SettingsPopup::kOptOutGameAnalytics, 1);
    for (const bool byBackdrop : {false, true}) {
        SCOPED_TRACE(byBackdrop ? "backdrop" : "close button");
        SettingsPopup* popup = OpenFromButton();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->checkButtonGameAnalytics->isChecked());
        Tap(popup->checkButtonFacebook->gameObject());
        Tap(popup->checkButtonGameAnalytics->gameObject());
        EXPECT_TRUE(popup->checkButtonFacebook->isChecked());
        EXPECT_FALSE(popup->checkButtonGameAnalytics->isChecked());
        if (byBackdrop)
            TapAt({20, 20});  // the screen's corner, outside the panel
        else
            Tap(*popup->gameObject().Find("Wrapper/Close"));
        game.world.StepSeconds(1, kFrame);  // the exit animation
        EXPECT_FALSE(popups->IsVisible("settings"));
        EXPECT_FALSE(game.store.HasKey(SettingsPopup::kOptOutFacebook));
        EXPECT_EQ(game.store.GetInt(SettingsPopup::kOptOutGameAnalytics, -1), 1);
    }
    // Opened once more because the loop checks the boxes only at the start of a round, which
    // leaves the last closing uncovered.
    SettingsPopup* popup = OpenFromButton();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->checkButtonFacebook->isChecked());
    EXPECT_TRUE(popup->checkButtonGameAnalytics->isChecked());
}

TEST_F(SettingsPopupContentTest, ADisabledSettingsButtonOpensNothing) {
    button->SetIsEnabled(false);
    // Calls the handler directly, so the button itself must refuse while disabled, not just the
    // pointer input.
    button->HandleClick();
    game.world.Step(kFrame);
    EXPECT_FALSE(popups->IsAnyPopupVisible());
    button->SetIsEnabled(true);
    button->HandleClick();
    // No step is run first: the popup counts as visible as soon as the click returns.
    EXPECT_TRUE(popups->IsVisible("settings"));
}

}  // namespace
}  // namespace Modules::Framework::Settings
