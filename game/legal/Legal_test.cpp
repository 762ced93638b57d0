/*
 * Runs the whole game from its main scene and checks the start-up path around consent and login
 * reminders. The legal tests vary the stored tutorial and consent state, then compare the active
 * mode, the screen, the popup and the map. The reminder tests fix the clock and the time zone,
 * restart the game against a temporary save folder, and read back the notification list it writes
 * there. Services are reached through the global container, so a game must be alive whenever a
 * helper asks for one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/UnixClock.h"
#include "engine/data/Json.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/legal/LegalLink.h"
#include "framework/legal/LegalManager.h"
#include "framework/notifications/LoginNotificationManager.h"
#include "framework/notifications/NotificationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsButton.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/legal/LegalGameMode.h"
#include "game/legal/LegalPopup.h"
#include "game/missions/managers/MissionManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/components/WorkerZoneGameMode.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"
#include "game/worldmap/components/WorldMapCameraComponent.h"
#include "game/worldmap/components/WorldMapComponent.h"

namespace Modules::Game::Common::Components {
namespace {

using Framework::Services::ServiceContainer;
using Testing::ShippedMainScene;

// Step length in seconds: 20 frames make one simulated second, so a wait of 6 seconds runs 120
// frames.
constexpr float kFrame = 0.05f;
constexpr std::int32_t kHoney = 1;
// The same number as LegalGameMode::kFirstZoneId, written out here so that a change of that
// constant makes the tests fail.
constexpr std::int32_t kZone = 2;

// The shipped game at its first frames, with what the tests ask of it.
class ShippedLegal : public ::testing::Test {
protected:
    // An empty string means no manager or no active mode; it equals none of the expected ids, so
    // the comparison fails with a readable value instead of crashing.
    static std::string ActiveMode() {
        const auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        const auto* active = modes != nullptr ? modes->FindActiveGameMode() : nullptr;
        return active != nullptr ? active->gameModeId : "";
    }
    // False both for a screen that was never made and for one that exists but is inactive.
    static bool LegalScreenShown() {
        const auto* screen = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>()->Find("legal");
        return screen != nullptr && screen->gameObject().activeInHierarchy();
    }
    // Unlike the console's helper of the same name, this does not leave out a popup that is
    // hiding, so tests step the world before they expect null.
    static LegalPopup* ShownPopup() {
        return ServiceContainer::Get<Framework::UI::Popups::PopupManager>()->Find<LegalPopup>("legal");
    }
    // Zero stands for "no zone shown" and can't be mistaken for kZone.
    static std::int32_t ShownZoneId(Engine::World& world) {
        const auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
        const auto* mode = modes->FindActiveGameMode<WorkerZone::Components::WorkerZoneGameMode>();
        const auto* zone = mode != nullptr ? mode->GetWorkerZoneComponent() : nullptr;
        (void)world;
        return zone != nullptr ? zone->zoneId() : 0;
    }
    // True when either the map or its camera is active, so expecting false demands that both are
    // off. The lookups pass true to include inactive objects, which is the state the legal mode
    // leaves them in. A missing object fails the test here, as it would otherwise pass for a
    // hidden map.
    static bool MapShown(Engine::World& world) {
        const auto* map = world.FindObjectOfType<WorldMap::Components::WorldMapComponent>(true);
        const auto* camera = world.FindObjectOfType<WorldMap::Components::WorldMapCameraComponent>(true);
        EXPECT_NE(map, nullptr);
        EXPECT_NE(camera, nullptr);
        return map != nullptr && camera != nullptr &&
               (map->gameObject().activeInHierarchy() || camera->gameObject().activeInHierarchy());
    }
};

TEST_F(ShippedLegal, AFreshStoreWaitsOnTheLegalScreenUntilATapAcceptsAndTheAnswerIsKept) {
    // Neither the tutorial nor the consent is done, so the start has to stop at the question.
    ShippedMainScene game(kFrame, ShippedMainScene::kFreshTutorial, ShippedMainScene::kFreshConsent);
    ASSERT_TRUE(game.loaded);
    EXPECT_EQ(ActiveMode(), "legal");
    EXPECT_TRUE(LegalScreenShown());
    ASSERT_NE(ShownPopup(), nullptr);
    EXPECT_EQ(game.world->FindObjectOfType<WorkerZone::Components::WorkerZoneComponent>(true), nullptr)
        << "no zone is built behind the consent";
    EXPECT_FALSE(MapShown(*game.world));

    // A save that already holds a bee earns nothing while the question is open: no income, no global
    // missions drawn, no zone mission started.
    auto* currencies = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    auto* workers = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    auto* missions = ServiceContainer::Get<Missions::Managers::MissionManager>();
    auto* zoneMissions = ServiceContainer::Get<WorkerZone::Missions::Managers::ZoneMissionManager>();
    // Pays for the bee built below; the check in between stops the test if the zone can't take
    // one, since the income checks would then prove nothing.
    currencies->Credit(kHoney, 1000);
    ASSERT_TRUE(workers->CanBuildWorker(kZone));
    workers->BuildWorker(kZone);
    // Read after the build, so the price is already paid and any later change must be income.
    const double honey = currencies->GetAmount(kHoney);
    game.world->StepSeconds(6, kFrame);
    // Exact equality suits a double here: nothing may be added to it during the 6 seconds.
    EXPECT_EQ(currencies->GetAmount(kHoney), honey);
    EXPECT_TRUE(missions->CurrentMissions().empty());
    EXPECT_EQ(zoneMissions->FindCurrentZoneMissionData(kZone), nullptr);

    // The popup has no way out but its accept button, and the links open the legal service's pages.
    LegalPopup* popup = ShownPopup();
    EXPECT_EQ(popup->closeButton.Get(), nullptr);
    EXPECT_EQ(popup->backdrop.Get(), nullptr);
    const auto* legal = ServiceContainer::Get<Framework::Legal::LegalManager>();
    std::vector<std::string> urls;
    for (auto* link : popup->gameObject().GetComponentsInChildren<Framework::Legal::LegalLink>())
        urls.push_back(link->Url());
    // The order counts too: the link to the terms comes first among the children, then the one to
    // the privacy policy.
    EXPECT_EQ(urls, (std::vector<std::string>{legal->GetTermsOfServiceUrl(), legal->GetPrivaryUrl()}));
    // Without this, two empty addresses would satisfy the comparison above.
    EXPECT_FALSE(legal->GetTermsOfServiceUrl().empty());

    // Taps the control instead of calling Submit, so the click handler added in Awake is tested as
    // well.
    ASSERT_TRUE(game.TapControl(*popup->submitButton.Get()));
    // Gives the popup time to finish hiding; the lookup below would still return it while it is on
    // its way out.
    game.world->StepSeconds(1, kFrame);
    EXPECT_EQ(game.store().GetInt("legal.tos"), 1);
    EXPECT_EQ(game.store().GetInt("legal.privacy"), 1);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_FALSE(LegalScreenShown());
    EXPECT_EQ(ActiveMode(), "workerzone");
    EXPECT_EQ(ShownZoneId(*game.world), kZone);
    EXPECT_FALSE(MapShown(*game.world));
    // Now the game runs.
    EXPECT_FALSE(missions->CurrentMissions().empty());
    EXPECT_NE(zoneMissions->FindCurrentZoneMissionData(kZone), nullptr);
    // A new starting value, read once the zone runs. Together with the equal amounts before the
    // tap, it shows that the consent was what held the income back.
    const double accepted = currencies->GetAmount(kHoney);
    game.world->StepSeconds(3, kFrame);
    EXPECT_GT(currencies->GetAmount(kHoney), accepted);

    // The answer is kept: the next start goes straight to the zone.
    game.Restart();
    EXPECT_EQ(ActiveMode(), "workerzone");
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_FALSE(LegalScreenShown());
}

// Each case has its own scope, so the first game is destroyed before the second one sets up its
// services.
TEST_F(ShippedLegal, WithBothAnswersTheStartSkipsTheScreenForTheMapOrTheFirstZone) {
    {
        ShippedMainScene game(kFrame);  // accepted, tutorial done
        ASSERT_TRUE(game.loaded);
        EXPECT_EQ(ActiveMode(), "worldmap");
        EXPECT_EQ(ServiceContainer::Get<Framework::UI::Screens::ScreenManager>()->Find("legal"), nullptr)
            << "the legal screen was never made";
        EXPECT_EQ(ShownPopup(), nullptr);
        EXPECT_TRUE(MapShown(*game.world));
    }
    {
        // Consent keeps its accepted default and only the tutorial is fresh, which singles out the
        // tutorial check in SwitchToNextGameMode.
        ShippedMainScene game(kFrame, ShippedMainScene::kFreshTutorial);
        ASSERT_TRUE(game.loaded);
        EXPECT_EQ(ActiveMode(), "workerzone");
        EXPECT_EQ(ShownZoneId(*game.world), kZone);
        EXPECT_FALSE(MapShown(*game.world));
        EXPECT_EQ(ShownPopup(), nullptr);
    }
}

TEST_F(ShippedLegal, OneAnswerAloneStillAsks) {
    // Each key is tried alone on a fresh store. If Activate accepted either answer instead of
    // requiring both, one of these rounds would leave the legal mode.
    for (const char* key : {"legal.tos", "legal.privacy"}) {
        ShippedMainScene game(kFrame, ShippedMainScene::kTutorialDone, ShippedMainScene::kFreshConsent);
        // The first start ran with neither answer, so the key takes part in the decision only
        // after the restart.
        game.store().SetInt(key, 1);
        game.Restart();
        EXPECT_EQ(ActiveMode(), "legal") << key;
        EXPECT_TRUE(LegalScreenShown()) << key;
        EXPECT_NE(ShownPopup(), nullptr) << key;
    }
}

TEST_F(ShippedLegal, TheMapsSettingsButtonOpensTheSettingsWhoseLinksLeadToTheLegalPages) {
    ShippedMainScene game(kFrame);
    ASSERT_TRUE(game.loaded);
    game.world->StepSeconds(1, kFrame);
    auto* button = game.world->FindObjectOfType<Framework::Settings::SettingsButton>();
    ASSERT_NE(button, nullptr) << "no settings button on the map";
    ASSERT_TRUE(game.TapControl(*button));
    game.world->StepSeconds(1, kFrame);
    auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    auto* settings = popups->Find("settings");
    ASSERT_NE(settings, nullptr);
    const auto* legal = ServiceContainer::Get<Framework::Legal::LegalManager>();
    std::vector<std::string> opened;
    const auto links = settings->gameObject().GetComponentsInChildren<Framework::Legal::LegalLink>();
    // Stops here if a link is missing, before the loop taps any of them.
    ASSERT_EQ(links.size(), 2u);
    for (auto* link : links) {
        // Stands in for the system browser: it records the last argument, which is the address,
        // and reports success, so no real browser opens during the test.
        link->browser = Framework::Settings::SystemBrowser([&](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        ASSERT_TRUE(game.TapControl(*link));
        game.world->StepSeconds(0.5, kFrame);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{legal->GetTermsOfServiceUrl(), legal->GetPrivaryUrl()}));
}

// Local time is read in UTC here, so the expected fire times are plain numbers.
class Reminders : public ShippedLegal {
protected:
    // Prepares the process before a test body creates its game, so that start already sees the
    // fixed time. The old TZ value is copied into a string because setenv may invalidate the
    // pointer from getenv, and tzset makes the C library take up the new zone.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ"))
            previousTz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        // Holds the message if the temporary folder could not be made; without that folder the
        // file checks have nothing to read.
        ASSERT_TRUE(error_.empty()) << error_;
        Engine::UnixClock::Set(kNow);
    }
    // The clock and TZ belong to the whole process, so both are put back for the tests that
    // follow. A TZ that was not set before is removed, since an empty value is not the same as
    // none.
    void TearDown() override {
        Engine::UnixClock::Release();
        Engine::UnixClock::SetSource(nullptr);
        if (previousTz_)
            setenv("TZ", previousTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Starts the shipped game again with a save folder and two reminders of the day, at 18 and at 20.
    void StartWithTwoReminders(ShippedMainScene& game) {
        // The game passed in has already started once. Folder and definitions are therefore set
        // first, and the restart is the start that schedules these two reminders and writes the
        // list into the folder.
        game.store().SetFolder(folder_.path());
        Framework::Notifications::LoginNotificationDefinitions two;
        two.items = {{"notification.login_title", "notification.login_text", "icon_login_reminder", 18},
                     {"notification.login_title", "notification.login_text", "icon_login_reminder", 20}};
        Engine::Assets::SetDefinition("notifications/login", std::move(two));
        game.Restart();
    }
    // Parses with exceptions switched off: a missing or malformed file gives a discarded value,
    // which the is_object check catches, instead of a throw from inside the helper.
    Engine::Json File() const {
        std::ifstream in(folder_.path() / "notifications.json");
        return Engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    }
    // Keeps the order of the file, so comparing with a list also checks which reminder comes
    // first.
    static std::vector<std::int64_t> FireTimes(const Engine::Json& file) {
        std::vector<std::int64_t> times;
        for (const auto& n : file["notifications"]) times.push_back(n["fireTime"].get<std::int64_t>());
        return times;
    }
    static std::vector<std::int32_t> Ids(const Engine::Json& file) {
        std::vector<std::int32_t> ids;
        for (const auto& n : file["notifications"]) ids.push_back(n["id"].get<std::int32_t>());
        return ids;
    }

    // 2023-11-14 22:13:20 UTC; the next day's 18:00 and 20:00.
    static constexpr std::int64_t kNow = 1700000000;
    // kNow lies 6400 seconds before midnight, so the next day begins at 1700006400; 18 hours are
    // 64800 seconds, which gives 1700071200.
    static constexpr std::int64_t kTomorrow18 = 1700071200;
    // Two hours, or 7200 seconds, after the one above.
    static constexpr std::int64_t kTomorrow20 = 1700078400;

    // Must be declared before the folder: members are initialized in this order, and the folder's
    // constructor is handed this string.
    std::string error_;
    Engine::TemporaryFolder folder_{"apiary-reminders", error_};
    std::optional<std::string> previousTz_;
};

TEST_F(Reminders, EachStartReplacesTheRemindersOfTheStartBefore) {
    ShippedMainScene game(kFrame);
    StartWithTwoReminders(game);
    Engine::Json file = File();
    ASSERT_TRUE(file.is_object()) << "no list beside the save";
    EXPECT_EQ(FireTimes(file), (std::vector<std::int64_t>{kTomorrow18, kTomorrow20}));
    // Kept to tell the two sets apart later, since their fire times will be the same.
    const auto first = Ids(file);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(file["notifications"][0]["channel"], "androidNotif1");
    EXPECT_EQ(file["notifications"][0]["title"], "Your bees miss you!");
    EXPECT_EQ(file["notifications"][0]["icon"], "icon_login_reminder");
    EXPECT_EQ(file["channels"][0]["name"], "playreminder");
    EXPECT_EQ(file["channels"][0]["description"], "Reminds the player to play the game");
    EXPECT_EQ(file["channels"][0]["importance"], 4);
    // The ids in the store must match those in the file, as they are what the next start has for
    // finding the reminders to cancel.
    EXPECT_EQ(Framework::Notifications::LoginNotificationManager::StoredIds(), first);

    // A second start on the same day: the first set is cancelled, exactly one set is left.
    Engine::UnixClock::Advance(3600);
    // The clock now reads 23:13:20 on the same day, so the expected times don't move. An advance
    // of 6400 seconds or more would pass midnight and shift both by a day.
    game.Restart();
    file = File();
    EXPECT_EQ(FireTimes(file), (std::vector<std::int64_t>{kTomorrow18, kTomorrow20}));
    const auto second = Ids(file);
    ASSERT_EQ(second.size(), 2u);
    // Equal times can't show whether the old reminders were replaced or simply left in place;
    // different ids can.
    EXPECT_NE(second, first);
    EXPECT_EQ(Framework::Notifications::LoginNotificationManager::StoredIds(), second);
}

TEST_F(Reminders, AnUnreadableIdListIsDroppedAndCancelsNothing) {
    ShippedMainScene game(kFrame);
    StartWithTwoReminders(game);
    const auto first = Ids(File());
    // Three ways to be unreadable: no JSON at all, an array with an entry that is not a number,
    // and an object in place of an array. The second begins with a valid id, yet the whole list
    // must be dropped.
    for (const char* corrupt : {"not json", "[1, \"two\"]", "{\"ids\": [1]}"}) {
        game.store().SetString("loginNotificationIds", corrupt);
        // Read anew in each round because the rounds build on each other: nothing is cancelled, so
        // the list grows from 2 entries to 4, then 6, then 8.
        const auto before = Ids(File());
        game.Restart();
        const auto after = Ids(File());
        ASSERT_EQ(after.size(), before.size() + 2) << corrupt << ": nothing was cancelled";
        // The old entries keep their ids and their place at the front. The size check above
        // guarantees that the second range is long enough for this comparison.
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << corrupt;
        const auto stored = Framework::Notifications::LoginNotificationManager::StoredIds();
        ASSERT_TRUE(stored.has_value()) << corrupt;
        // The new reminders are the last two entries, and their ids alone have replaced the
        // corrupt value, so the older ones are no longer tracked.
        EXPECT_EQ(*stored, (std::vector<std::int32_t>(after.end() - 2, after.end()))) << corrupt;
    }
    // After all three rounds the very first reminder still heads the list of eight.
    EXPECT_EQ(Ids(File()).front(), first.front());
}

}  // namespace
}  // namespace Modules::Game::Common::Components
