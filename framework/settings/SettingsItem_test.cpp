/*
 * Drives the settings rows and the tabbed popup inside a test world and checks what they show,
 * store and announce. Tests build their rows with the fixture's Row helper, step the world where a
 * row has to be started, then write settings, tap buttons or switch objects off and on. The
 * changes list records the keys that SettingsManager announces, which tells a write from silence.
 * The number of onChange subscribers shows whether an inactive row has really stopped following
 * its key.
 */
#include "framework/settings/SettingsItem.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/legal/LegalManager.h"
#include "framework/settings/SettingsItemButton.h"
#include "framework/settings/SettingsItemButtonLanguage.h"
#include "framework/settings/SettingsItemLink.h"
#include "framework/settings/SettingsItemOption.h"
#include "framework/settings/SettingsItemToggle.h"
#include "framework/settings/SettingsListLanguages.h"
#include "framework/settings/SettingsPopupOld.h"
#include "framework/settings/testing/SettingsWorld.h"

namespace Modules::Framework::Settings {
namespace {

using UI::Widgets::StateButton;

constexpr float kFrame = 0.016f;

// googletest makes a new fixture for each test, so recorded changes and subscriptions start
// afresh.
class SettingsItemTest : public ::testing::Test {
protected:
    SettingsItemTest() {
        // The names in braces are placeholders that the rows and the popup fill in.
        // settings.bad_url holds a file address on purpose, so the link test has something to be
        // refused.
        game.AddTexts({{"settings.sound", "Sound"},
                       {"settings.language", "Language: {languageId}"},
                       {"settings.link", "Our website"},
                       {"settings.url", "https://example.com/help?from=game&lang=en;v=1"},
                       {"settings.bad_url", "file:///etc/passwd"},
                       {"settings.title", "Settings"},
                       {"settings.tos", "Terms: {urlTos}"},
                       {"settings.privacy", "Privacy: {urlPrivacy}"}});
        // Added before any row exists, so Listeners() counts this handler too. Tests therefore
        // compare with a count taken earlier instead of a fixed number.
        game.settings->onChange.Add([this](const std::string& key) { changes.push_back(key); }, &listening);
    }

    // A row object with a label on itself and a button child; wakes under `parent` (the scene root when
    // null) once `configure` has set up the row.
    template <class T, class F>
    T& Row(const std::string& name, F&& configure, Engine::GameObject* parent = nullptr) {
        auto object = game.world.CreateDetached(name);
        object->AddComponent<Engine::Text>();
        auto& row = object->template AddComponent<T>();
        row.text.Set(object->template GetComponent<Engine::Text>());
        // The button child joins the still detached object before configure runs, so configure can
        // add components to it and point the row's references at them.
        configure(row, game.world.Adopt(game.world.CreateDetached("Button"), object.get()));
        game.world.Adopt(std::move(object), parent);
        // Only the ownership of the object went to the world; the component stays where it was, so
        // the reference remains usable.
        return row;
    }
    static StateButton& ButtonOn(Engine::GameObject& object) { return object.AddComponent<StateButton>(); }
    static const std::string& Label(const SettingsItem& item) { return item.text->text; }

    std::size_t Listeners() const { return game.settings->onChange.Count(); }

    Testing::SettingsWorld game;
    std::vector<std::string> changes;
    Engine::Subscription listening;  // last: ends before the world and the fields its handlers use
};

TEST_F(SettingsItemTest, ARowShowsItsTextOnceStarted) {
    auto& row = Row<SettingsItem>("Sound",
                                  [](SettingsItem& r, Engine::GameObject&) { r.locaKey = "settings.sound"; });
    // Adoption alone leaves the label empty; the text arrives with the first step.
    EXPECT_EQ(Label(row), "");
    game.world.Step(kFrame);
    EXPECT_EQ(Label(row), "Sound");
}

TEST_F(SettingsItemTest, AToggleFollowsItsKeyOnlyWhileActive) {
    StateButton* button = nullptr;
    auto& toggle = Row<SettingsItemToggle>("Sound", [&](SettingsItemToggle& t, Engine::GameObject& b) {
        t.settingsKey = "settings_sound";
        button = &ButtonOn(b);
        t.stateButton.Set(button);
    });
    // Taken once the row is awake, so it already includes the toggle's own subscription:
    // deactivation lowers the count by one and activation brings it back to this number.
    const std::size_t listening = Listeners();
    game.world.Step(kFrame);
    EXPECT_FALSE(button->isEnabled());  // missing: off

    game.settings->SetSettingEnabled("settings_sound", true);
    EXPECT_TRUE(button->isEnabled());
    game.settings->SetSettingEnabled("settings_music", false);  // another key: nothing
    EXPECT_TRUE(button->isEnabled());

    toggle.gameObject().SetActive(false);
    EXPECT_EQ(Listeners(), listening - 1);
    game.settings->SetSettingEnabled("settings_sound", false);
    EXPECT_TRUE(button->isEnabled());  // not following while inactive

    toggle.gameObject().SetActive(true);  // refreshed on activation
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(Listeners(), listening);
    // Another write after activation shows that the row follows its key again, and did not just
    // refresh once.
    game.settings->SetSettingEnabled("settings_sound", true);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(SettingsItemTest, ToggleWritesTheSameStateBackAndAnnouncesIt) {
    StateButton* button = nullptr;
    auto& toggle = Row<SettingsItemToggle>("Music", [&](SettingsItemToggle& t, Engine::GameObject& b) {
        t.settingsKey = "settings_music";
        button = &ButtonOn(b);
        t.stateButton.Set(button);
    });
    game.world.Step(kFrame);
    // Both states are tried because writing back has to keep each of them: on stays stored as 1
    // and off as 0.
    for (const bool on : {true, false}) {
        game.settings->SetSettingEnabled("settings_music", on);
        // Drops the key recorded by the setup write, so only the announcement made by Toggle is
        // left to compare.
        changes.clear();
        const int flushes = game.store.FlushCount();
        toggle.Toggle();
        EXPECT_EQ(changes, (std::vector<std::string>{"settings_music"})) << on;
        // The fallback of -1 differs from both expected numbers, so a missing entry would fail the
        // check in either round.
        EXPECT_EQ(game.store.GetInt("settings_music", -1), on ? 1 : 0);
        // One write makes one flush, since Persist flushes once for each call of a setter.
        EXPECT_EQ(game.store.FlushCount(), flushes + 1);
        EXPECT_EQ(button->isEnabled(), on);
    }
    // A tap of its (enabled) button toggles too, while the row is active.
    game.settings->SetSettingEnabled("settings_music", true);
    changes.clear();
    button->HandleClick();
    EXPECT_EQ(changes, (std::vector<std::string>{"settings_music"}));
    toggle.gameObject().SetActive(false);
    // Enabled by hand so that this tap meets the same button state as the one before. The count
    // staying at one then shows that the inactive row no longer listens to its button.
    button->SetIsEnabled(true);
    button->HandleClick();
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SettingsItemTest, OptionsShowWhichValueIsStoredAndSelectStoresTheirOwn) {
    std::vector<std::string> selected;
    // Declared after the list, so it ends before the list that its handlers write to.
    Engine::Subscription listening;
    // Builds one row for the given value on the shared key and hands back the row with its button.
    // The handler notes the row's value whenever its onSelect is raised.
    auto option = [&](const std::string& value) -> std::pair<SettingsItemOption*, StateButton*> {
        StateButton* button = nullptr;
        auto& row = Row<SettingsItemOption>(value, [&](SettingsItemOption& o, Engine::GameObject& b) {
            o.settingsKey = "settings_voice";
            o.settingsValue = value;
            button = &ButtonOn(b);
            o.stateButton.Set(button);
        });
        row.onSelect.Add([&selected, value] { selected.push_back(value); }, &listening);
        return {&row, button};
    };
    // Written before the rows exist, so neither raises onSelect for it; they pick the value up
    // from the refresh when they are enabled.
    game.settings->SetValue("settings_voice", "bee");
    auto [bee, beeButton] = option("bee");
    auto [wasp, waspButton] = option("wasp");
    game.world.Step(kFrame);
    EXPECT_TRUE(beeButton->isEnabled());
    EXPECT_FALSE(waspButton->isEnabled());

    // One write reaches both rows: bee turns off, wasp turns on, and each raises its own onSelect,
    // in the order the rows were built.
    wasp->Select();
    EXPECT_EQ(game.settings->GetValue("settings_voice"), "wasp");
    EXPECT_FALSE(beeButton->isEnabled());
    EXPECT_TRUE(waspButton->isEnabled());
    EXPECT_EQ(selected, (std::vector<std::string>{"bee", "wasp"}));  // every option of the key hears it

    // With bee inactive, only wasp still follows the key, so the tap below adds one entry instead
    // of two.
    bee->gameObject().SetActive(false);
    selected.clear();
    waspButton->HandleClick();  // a tap selects
    EXPECT_EQ(selected, (std::vector<std::string>{"wasp"}));
    // Goes straight to the store and past SettingsManager, so no row is told of it and the test
    // has to call Refresh itself.
    game.store.SetInt("settings_voice", 1);  // not a string: no option matches
    wasp->Refresh();
    EXPECT_FALSE(waspButton->isEnabled());
}

TEST_F(SettingsItemTest, TheLanguageRowNamesTheStoredLanguageAndForwardsTapsWhileActive) {
    game.settings->SetValue("settings_language_name", "English");
    StateButton* button = nullptr;
    auto& row = Row<SettingsItemButtonLanguage>(
        "Language", [&](SettingsItemButtonLanguage& r, Engine::GameObject& b) {
            r.locaKey = "settings.sound";  // the language text replaces the plain one
            r.settingsKey = "settings_language_name";
            r.locaKeyLanguage = "settings.language";
            button = &ButtonOn(b);
            r.stateButton.Set(button);
        });
    int clicks = 0;
    const Engine::Subscription listening = row.onClick.Add([&] { ++clicks; });
    game.world.Step(kFrame);
    EXPECT_EQ(Label(row), "Language: English");

    // The label changes without another step, because the row hears of the write at once.
    game.settings->SetValue("settings_language_name", "Deutsch");
    EXPECT_EQ(Label(row), "Language: Deutsch");
    button->HandleClick();
    EXPECT_EQ(clicks, 1);

    row.gameObject().SetActive(false);
    // Three changes meet the inactive row: its entry is deleted directly in the store, another key
    // is written, and a number is written under its own key. The label keeps its last text through
    // all of them.
    game.store.DeleteKey("settings_language_name");
    game.settings->SetValueInt("other", 1);
    game.settings->SetValueInt("settings_language_name", 3);  // a number is no stored string
    EXPECT_EQ(Label(row), "Language: Deutsch");
    button->HandleClick();
    EXPECT_EQ(clicks, 1);

    // Activation makes the row read its entry again, and only now does the stored 3 have an effect
    // on the label.
    row.gameObject().SetActive(true);
    EXPECT_EQ(Label(row), "Language: ");  // no string: the placeholder goes
    button->HandleClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SettingsItemTest, AButtonRowPassesTapsOnOnlyWhileActive) {
    StateButton* button = nullptr;
    auto& row = Row<SettingsItemButton>("Credits", [&](SettingsItemButton& r, Engine::GameObject& b) {
        button = &ButtonOn(b);
        r.stateButton.Set(button);
    });
    int clicks = 0;
    const Engine::Subscription listening = row.onClick.Add([&] { ++clicks; });
    // Tapped without a step of the world: the row listens as soon as it has been adopted.
    button->HandleClick();
    row.gameObject().SetActive(false);
    button->HandleClick();
    row.gameObject().SetActive(true);
    button->HandleClick();
    // Of the three taps, the first and the third find the row active, which makes two.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->onClick.Count(), 1u);  // activation does not subscribe twice
}

TEST_F(SettingsItemTest, ALinkOpensItsAddressAsOneArgumentAndNothingButWebAddresses) {
    // Collects the log output, so the refusal can be checked by its warning as well as by the
    // return value.
    Engine::LogCapture log;
    std::vector<std::vector<std::string>> launched;
    auto& link = Row<SettingsItemLink>("Help", [&](SettingsItemLink& l, Engine::GameObject& b) {
        b.AddComponent<Engine::Text>();
        l.textButton.Set(b.GetComponent<Engine::Text>());
        l.locaKeyButton = "settings.link";
        l.locaKeyUrl = "settings.url";
        // Takes the place of starting a real browser: it notes the argument list and reports
        // success.
        l.browser = SystemBrowser([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    });
    game.world.Step(kFrame);
    EXPECT_EQ(link.textButton->text, "Our website");

    EXPECT_TRUE(link.OpenLink());
    ASSERT_EQ(launched.size(), 1u);
    // The address contains ?, & and ;, which a shell would treat specially. Arriving unchanged as
    // the second element shows that it was handed over as a single argument.
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://example.com/help?from=game&lang=en;v=1"}));

    // The address is looked up when the link is opened, so changing the key on a started row takes
    // effect without another step.
    link.locaKeyUrl = "settings.bad_url";
    EXPECT_FALSE(link.OpenLink());
    link.locaKeyUrl = "no.such.key";  // shows as the key, which is no address
    EXPECT_FALSE(link.OpenLink());
    // Still the one launch from before: neither refused address reached the launcher.
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Not a web address, not opened: file:///etc/passwd"));
}

// The tabbed popup with a common page and a languages page of toggles.
TEST_F(SettingsItemTest, TheTabbedPopupFillsItsTextsShowsCommonFirstAndOnlyTheShownPageListens) {
    // Put together outside the world, so that the popup wakes with its texts, its tabs and the
    // legal service already in place.
    auto root = game.world.CreateDetached("SettingsOld");
    auto& popup = root->AddComponent<SettingsPopupOld>();
    popup.popupId = "settings_old";
    game.AddService<Legal::LegalManager>("Legal", [](Legal::LegalManager& legal) {
        legal.termsOfServiceUrl = "https://example.com/tos";
        legal.privacyUrl = "https://example.com/privacy";
    });
    // Adds a named text child to the popup and returns its component, ready for one of the popup's
    // references.
    auto text = [&](const std::string& name) {
        return &game.world.Adopt(game.world.CreateDetached(name), root.get()).AddComponent<Engine::Text>();
    };
    popup.titleText.Set(text("Title"));
    popup.textTOS.Set(text("Tos"));
    popup.textPrivacy.Set(text("Privacy"));
    auto& view =
        game.world.Adopt(game.world.CreateDetached("Tabs"), root.get()).AddComponent<UI::Widgets::TabView>();
    popup.tabView.Set(&view);
    // Makes a tab and its content page under the same tabId and appends each to the view's list.
    // The order of the calls sets the indexes: common comes first and gets 0, languages gets 1.
    // The type parameter lets one page be a plain TabViewContent and the other a
    // SettingsListLanguages.
    auto page = [&]<class T>(const std::string& tabId) -> T& {
        auto& tab = game.world.Adopt(game.world.CreateDetached("Tab " + tabId), &view.gameObject());
        auto& item = tab.AddComponent<UI::Widgets::TabViewItem>();
        item.tabId = tabId;
        view.tabViewItems.emplace_back().Set(&item);
        auto& object = game.world.Adopt(game.world.CreateDetached(tabId), &view.gameObject());
        auto& content = object.AddComponent<T>();
        content.tabId = tabId;
        view.tabViewContents.emplace_back().Set(&content);
        return content;
    };
    // The page type appears in no argument and cannot be deduced, so it has to be given by naming
    // operator() explicitly.
    auto& common = page.operator()<UI::Widgets::TabViewContent>("common");
    auto& languages = page.operator()<SettingsListLanguages>("languages");
    game.world.Adopt(std::move(root), nullptr);
    StateButton* button = nullptr;
    auto& english = Row<SettingsItemToggle>(
        "English",
        [&](SettingsItemToggle& t, Engine::GameObject& b) {
            t.settingsKey = "settings_language_en";
            button = &ButtonOn(b);
            t.stateButton.Set(button);
        },
        &languages.gameObject());
    languages.settingsItems.emplace_back().Set(&english);
    // Counted before the first step, while the languages page is still active and its toggle
    // follows the key. The step then shows the common page and hides this one, which should cost
    // exactly one listener.
    const std::size_t listening = Listeners();
    game.world.Step(kFrame);

    EXPECT_EQ(popup.titleText->text, "Settings");
    EXPECT_EQ(popup.textTOS->text, "Terms: https://example.com/tos");
    EXPECT_EQ(popup.textPrivacy->text, "Privacy: https://example.com/privacy");
    EXPECT_TRUE(common.gameObject().activeSelf());
    EXPECT_TRUE(view.tabViewItems[0]->isSelected());
    EXPECT_FALSE(languages.gameObject().activeSelf());
    EXPECT_FALSE(view.tabViewItems[1]->isSelected());
    EXPECT_EQ(Listeners(), listening - 1);  // the hidden page's toggle stopped listening

    // Written while the page is hidden, so the button stays off. Showing the page enables the row
    // again, and its refresh reads the new state.
    game.settings->SetSettingEnabled("settings_language_en", true);
    EXPECT_FALSE(button->isEnabled());
    popup.ShowTabLanguages();
    EXPECT_TRUE(languages.gameObject().activeSelf());
    EXPECT_FALSE(common.gameObject().activeSelf());
    EXPECT_TRUE(view.tabViewItems[1]->isSelected());
    EXPECT_TRUE(button->isEnabled());
    // Switching back checks that showing one page hides the other in both directions.
    popup.ShowTabCommon();
    EXPECT_TRUE(common.gameObject().activeSelf());
    EXPECT_FALSE(languages.gameObject().activeSelf());
}

}  // namespace
}  // namespace Modules::Framework::Settings
