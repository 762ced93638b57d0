/*
 * Exercises consent from the stored answers up to the play gate, the document links, the opt-out
 * component and the older popup. The fixture builds one world with a legal service at two example
 * addresses and counts how often consent is announced. Tests then drive the components through
 * their public calls and read the results back from the preference store, the gate, a fake browser
 * launcher or the captured log. A second, bare world is used where a service has to be absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/gamemodes/GameModeManager.h"
#include "framework/legal/LegalLink.h"
#include "framework/legal/LegalManager.h"
#include "framework/legal/LegalOptOutComponent.h"
#include "framework/legal/PlayGate.h"
#include "framework/legal/PopupLegal.h"
#include "framework/settings/testing/SettingsWorld.h"

namespace Modules::Framework::Legal {
namespace {

// Shared world for these tests. The legal service lives in `game`, so `legal` is a plain pointer
// that stays usable only as long as that member does.
class LegalTest : public ::testing::Test {
protected:
    LegalTest() {
        legal = &game.AddService<LegalManager>("Legal", [](LegalManager& m) {
            m.termsOfServiceUrl = "https://example.com/terms";
            m.privacyUrl = "https://example.com/privacy";
        });
        legal->onConsentGiven.Add([this] { ++consents; }, &listening);
    }

    Settings::Testing::SettingsWorld game;
    LegalManager* legal = nullptr;
    int consents = 0;
    // Declared after `game`, so it is destroyed first, before the world that holds the event.
    Engine::Subscription listening;
};

TEST_F(LegalTest, EachAnswerIsStoredAndFlushedAtOnceAndConsentIsGivenOnceBothAreIn) {
    Engine::World& world = game.world;
    PlayGate gate;
    EXPECT_FALSE(legal->HasConfirmedTermsOfService());
    EXPECT_FALSE(gate.IsOpen(world));
    game.store.SetInt(LegalManager::kKeyPrivacy, 2);  // only 1 means accepted
    EXPECT_FALSE(legal->HasConfirmedPrivacy());

    // Flushes are counted from here, so that earlier writes to the store do not matter: the first
    // answer must add one and the second another.
    const int flushes = game.store.FlushCount();
    legal->ConfirmTermsOfService();
    EXPECT_EQ(game.store.GetInt("legal.tos"), 1);
    EXPECT_EQ(game.store.FlushCount(), flushes + 1);
    EXPECT_EQ(consents, 0);
    EXPECT_FALSE(gate.IsOpen(world));

    bool started = false;
    // The gate needs some component as owner for its subscription; the opt-out component is merely
    // a convenient one here.
    auto& owner = world.CreateObject("Owner").AddComponent<LegalOptOutComponent>();
    gate.WhenOpen(owner, [&] { started = true; });
    EXPECT_FALSE(started) << "waits for the answer";
    // The second answer completes the pair, so the consent event runs within this call: the
    // counter goes to 1 and the gate's stored callback sets `started`.
    legal->ConfirmPrivacy();
    EXPECT_EQ(game.store.GetInt("legal.privacy"), 1);
    EXPECT_EQ(game.store.FlushCount(), flushes + 2);
    EXPECT_EQ(consents, 1);
    EXPECT_TRUE(started);
    EXPECT_TRUE(gate.IsOpen(world));
    legal->ConfirmPrivacy();  // again: nothing new to announce
    EXPECT_EQ(consents, 1);
}

TEST_F(LegalTest, AWorldWithoutALegalServiceIsOpen) {
    Engine::World bare;
    PlayGate gate;
    EXPECT_TRUE(gate.IsOpen(bare));
}

TEST_F(LegalTest, AnOptOutIsAllowedOnlyWhileItsSettingIsOn) {
    auto& optOut = game.world.CreateObject("OptOut").AddComponent<LegalOptOutComponent>();
    optOut.settingsKey = "settings_test_service";
    game.settings->SetSettingEnabled("settings_test_service", true);
    EXPECT_TRUE(optOut.IsAllowed());
    game.settings->SetSettingEnabled("settings_test_service", false);
    EXPECT_FALSE(optOut.IsAllowed());

    Engine::World bare;  // no settings service at all
    auto& alone = bare.CreateObject("OptOut").AddComponent<LegalOptOutComponent>();
    alone.settingsKey = "settings_test_service";
    EXPECT_FALSE(alone.IsAllowed());
}

TEST_F(LegalTest, ALinkOpensItsDocumentAtTheLegalServicesAddress) {
    std::vector<std::vector<std::string>> launched;
    for (const auto& [document, url] : std::vector<std::pair<std::int32_t, std::string>>{
             {LegalLink::kTermsOfService, "https://example.com/terms"},
             {LegalLink::kPrivacy, "https://example.com/privacy"}}) {
        auto& link = game.world.CreateObject("Link").AddComponent<LegalLink>();
        link.document = document;
        link.browser = Settings::SystemBrowser([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_EQ(link.Url(), url);
        EXPECT_TRUE(link.Open());
        ASSERT_FALSE(launched.empty());
        // The address travels as an argument of its own after the program name, not as part of a
        // command line.
        EXPECT_EQ(launched.back(), (std::vector<std::string>{"xdg-open", url}));
    }
    legal->privacyUrl = "javascript:alert(1)";  // no web address: refused, nothing started
    auto& bad = game.world.CreateObject("Bad").AddComponent<LegalLink>();
    bad.document = LegalLink::kPrivacy;
    bad.browser = Settings::SystemBrowser([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    EXPECT_FALSE(bad.Open());
    // Still the two launches of the loop above, one per document, so the refused link added none.
    EXPECT_EQ(launched.size(), 2u);
}

TEST_F(LegalTest, TheOlderPopupFillsItsNoteTicksItsButtonAndAcceptsBoth) {
    game.AddTexts({{"legal_title", "Hello"}, {"legal_note", "Read {urlTos} and {urlPrivacy}."}});
    // Built detached so that the widget references are already set when the first frame runs the
    // popup's Start, which writes the texts.
    auto root = game.world.CreateDetached("PopupLegal");
    auto& popup = root->AddComponent<PopupLegal>();
    auto child = [&](const std::string& name) -> Engine::GameObject& {
        return game.world.Adopt(game.world.CreateDetached(name), root.get());
    };
    popup.titleText.Set(&child("Title").AddComponent<Engine::Text>());
    popup.noteText.Set(&child("Note").AddComponent<Engine::Text>());
    popup.stateButton.Set(&child("Button").AddComponent<UI::Widgets::StateButton>());
    game.world.Adopt(std::move(root), nullptr);
    game.world.StepFrames(1, 0.016f);
    EXPECT_EQ(popup.titleText->text, "Hello");
    EXPECT_EQ(popup.noteText->text, "Read https://example.com/terms and https://example.com/privacy.");
    popup.OnUncheck();
    EXPECT_FALSE(popup.stateButton->isEnabled());
    popup.OnCheck();
    EXPECT_TRUE(popup.stateButton->isEnabled());
    Engine::LogCapture log;
    popup.OnClick();
    EXPECT_TRUE(legal->HasConsent());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "heere"));
}

}  // namespace
}  // namespace Modules::Framework::Legal
