// The two service managers, their opt-out conditions and the trackers, over a scene with a settings manager
// and a memory store: what each service's local SDK was sent is read back from its lines.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/analytics/LocalAnalyticsService.h"
#include "engine/analytics/LocalSocialService.h"
#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/analytics/FacebookTracker.h"
#include "framework/analytics/GameAnalyticsManager.h"
#include "framework/analytics/GameAnalyticsTracker.h"
#include "framework/settings/testing/SettingsWorld.h"

namespace {

using namespace Modules::Framework::Analytics;
using Engine::Json;
using Engine::LogLevel;

// The integers the conditions read. A missing key counts as 0, which is the expected value, so
// both services are allowed in a fresh store.
constexpr const char* kOptOutFacebook = "settings_optout_facebook";
constexpr const char* kOptOutAnalytics = "settings_optout_gameanalytics";

// The lines of a local SDK without their time stamps.
std::vector<Json> Lines(const Engine::JsonLinesFile& file) {
    std::vector<Json> lines;
    for (const std::string& text : file.memoryLines()) {
        Json line = Json::parse(text);
        // The stamp differs from run to run, so its type is checked before it is removed; what
        // remains can be compared as a whole object.
        EXPECT_TRUE(line.at("time").is_number_integer()) << text;
        line.erase("time");
        lines.push_back(std::move(line));
    }
    return lines;
}

// A tracked event carries the sum 1.0 and an empty parameter object; both are part of the
// comparison, so a tracker that sent anything else would fail.
Json AppEvent(const std::string& name) {
    return {
        {"call", "logAppEvent"}, {"eventName", name}, {"valueToSum", 1.0}, {"parameters", Json::object()}};
}
// The status appears both as the SDK's number and as its name, so a mapping that gets only one of
// them right is caught.
Json Progression(int status, const std::string& statusName, const std::string& progression) {
    return {{"call", "progression"},
            {"status", status},
            {"statusName", statusName},
            {"progression", progression}};
}
// Unused fields are written out empty because whole lines are compared; a field left out here
// would make them unequal.
const Json kSocialInit = {
    {"call", "initialize"}, {"eventName", ""}, {"valueToSum", 0.0}, {"parameters", Json::object()}};
// An activation is a call of its own with a fixed event name and the sum 0, unlike the tracked
// events above.
const Json kActivate = {{"call", "activateApp"},
                        {"eventName", "fb_mobile_activate_app"},
                        {"valueToSum", 0.0},
                        {"parameters", Json::object()}};
const Json kAnalyticsInit = {{"call", "initialize"}, {"status", 0}, {"statusName", ""}, {"progression", ""}};

// Inherits the settings world, so each test has its own scene, store and settings manager and
// reaches them directly as members.
class Analytics : public ::testing::Test, protected Modules::Framework::Settings::Testing::SettingsWorld {
protected:
    // Releases the clock in the destructor body, before the log member and the inherited world are
    // destroyed.
    ~Analytics() override { Engine::UnixClock::Release(); }

    // The service managers as the shipped templates make them: one condition each, on the opt-out key.
    template <class T>
    T& AddManager(const std::string& name, const std::string& optOutKey) {
        return AddService<T>(name, [&](T& manager) {
            // The condition has to be on the object before the manager's Awake, which gathers the
            // conditions only once. Its expected value stays at the default 0, meaning not opted
            // out.
            auto& condition = manager.gameObject().template AddComponent<AnalyticsConditionInt>();
            condition.prefsKey = optOutKey;
            condition.message = "opted out";
        });
    }
    FacebookManager& AddFacebook() { return AddManager<FacebookManager>("Facebook", kOptOutFacebook); }
    GameAnalyticsManager& AddGameAnalytics() {
        return AddManager<GameAnalyticsManager>("GameAnalytics", kOptOutAnalytics);
    }
    static std::vector<Json> Social(FacebookManager& m) {
        // The cast is to a reference, so a manager running on a different SDK class throws here
        // rather than yielding an empty list.
        return Lines(dynamic_cast<Engine::LocalSocialService&>(m.sdk()).file());
    }
    static std::vector<Json> Sent(GameAnalyticsManager& m) {
        return Lines(dynamic_cast<Engine::LocalAnalyticsService&>(m.sdk()).file());
    }
    template <class T>
    T& AddTracker() {
        // Each tracker gets an object of its own, apart from the managers, so it has to find its
        // service by lookup.
        return world.CreateObject("Tracker").AddComponent<T>();
    }

    Engine::LogCapture log;
};

TEST_F(Analytics, ConditionsPassInOrderAndStopAtTheFirstFailureWithItsWarning) {
    auto& object = world.CreateObject("Conditions");
    auto& music = object.AddComponent<AnalyticsConditionInt>();
    music.prefsKey = "settings_music";
    music.valueExpected = 1;
    music.message = "music is off";
    auto& optOut = object.AddComponent<AnalyticsConditionInt>();
    optOut.prefsKey = kOptOutFacebook;
    optOut.message = "the player opted out";

    // A missing key reads as 0.
    EXPECT_FALSE(music.CheckCondition());
    // The same missing key passes here, because the expected value was left at 0.
    EXPECT_TRUE(optOut.CheckCondition());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: music is off - settings_music"), 1);
    store.SetInt("settings_music", 1);
    store.SetInt(kOptOutFacebook, 1);
    EXPECT_TRUE(music.CheckCondition());
    EXPECT_FALSE(optOut.CheckCondition());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: the player opted out - settings_optout_facebook"), 1);
    // The caller's default replaces 0 only when nothing is stored under the key.
    EXPECT_EQ(AnalyticsConditionInt::GetValueInt("missing", 7), 7);
    EXPECT_FALSE(AnalyticsCondition().CheckCondition());

    // A manager's conditions: the first failure ends the check, so the next one logs nothing.
    store.SetInt(kOptOutAnalytics, 1);
    store.SetInt("settings_music", 0);
    auto& manager = AddService<GameAnalyticsManager>("GameAnalytics", [](GameAnalyticsManager& m) {
        auto& first = m.gameObject().AddComponent<AnalyticsConditionInt>();
        first.prefsKey = "settings_music";
        first.valueExpected = 1;
        first.message = "first";
        auto& second = m.gameObject().AddComponent<AnalyticsConditionInt>();
        second.prefsKey = kOptOutAnalytics;
        second.message = "second";
    });
    // The manager tries to set itself up on creation, so the check has already run without a
    // single frame.
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: first - settings_music"), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Analytics: second"));
    EXPECT_TRUE(Sent(manager).empty());
}

TEST_F(Analytics, AnOptedOutServiceNeverStartsAndItsTrackersSendNothing) {
    store.SetInt(kOptOutFacebook, 1);
    store.SetInt(kOptOutAnalytics, 1);
    auto& facebook = AddFacebook();
    auto& analytics = AddGameAnalytics();
    auto& appEvent = AddTracker<FacebookTrackerVoid>();
    auto& progression = AddTracker<GameAnalyticsLevelProgressionTracker>();
    world.StepFrames(2, 0.05);  // the social manager tries when it starts
    // Leaving and coming back makes the social manager try again, which costs one more check and
    // so one more warning.
    facebook.OnApplicationPause(true);
    facebook.OnApplicationPause(false);
    // Ten events in all, and none may add a warning, since a tracker asks for the last outcome
    // instead of checking again.
    for (int i = 0; i < 5; ++i) {
        appEvent.Track();
        progression.Track(i, LevelProgressionStatus::Complete);
    }
    EXPECT_FALSE(facebook.IsInitialized());
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_TRUE(Social(facebook).empty());
    EXPECT_TRUE(Sent(analytics).empty());
    // One warning per check (creation, start, the return), none per event.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: opted out - settings_optout_facebook"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: opted out - settings_optout_gameanalytics"), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "INIT"));
}

TEST_F(Analytics, TheServicesStartOnceAndTheSocialOneReportsEveryActivation) {
    auto& analytics = AddGameAnalytics();
    EXPECT_TRUE(analytics.IsInitialized()) << "on creation";
    // A repeated call must leave no trace, so the single initialise line and the single log entry
    // below cover both attempts.
    analytics.TryInitialize();
    EXPECT_EQ(Sent(analytics), std::vector<Json>{kAnalyticsInit});
    EXPECT_EQ(log.Count(LogLevel::Info, "INIT GAMEANALYTICS"), 1);

    auto& facebook = AddFacebook();
    EXPECT_FALSE(facebook.IsInitialized()) << "it waits for its start";
    // The first frame runs the manager's start, where the social service sets itself up.
    world.StepFrames(1, 0.05);
    EXPECT_TRUE(facebook.IsInitialized());
    facebook.OnApplicationPause(true);
    facebook.OnApplicationPause(false);
    facebook.TryInitialize();  // as the legal mode does after the first acceptance
    // One initialisation is followed by three activations: from the start, from the return and
    // from the explicit call, which finds the service already set up and only reports an
    // activation.
    EXPECT_EQ(Social(facebook), (std::vector<Json>{kSocialInit, kActivate, kActivate, kActivate}));
    EXPECT_EQ(log.Count(LogLevel::Info, "INIT FACEBOOK"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "INIT COMPLETE"), 1);
}

TEST_F(Analytics, AnOptOutStopsEverySendAtOnceAndAnOptInResumesIt) {
    auto& facebook = AddFacebook();
    auto& analytics = AddGameAnalytics();
    auto& appEvent = AddTracker<FacebookTrackerVoid>();
    appEvent.eventName = FacebookEventName::CompletedTutorial;
    auto& progression = AddTracker<GameAnalyticsProgressionTracker>();
    progression.eventName = "tutorial:{progressId}";
    world.StepFrames(1, 0.05);

    appEvent.Track();
    progression.Track("a", ProgressionStatus::Start);
    // Goes through the settings manager because its change notification is what makes the service
    // check its conditions again.
    settings->SetValueInt(kOptOutFacebook, 1);
    // The social service is now silent, while the other one has its own key and still sends all
    // three completions, which appear below as three equal lines.
    for (int i = 0; i < 3; ++i) {
        appEvent.Track();
        progression.Track("b", ProgressionStatus::Complete);
    }
    facebook.OnApplicationPause(false);  // nor is a return reported
    settings->SetValueInt(kOptOutAnalytics, 1);
    progression.Track("c", ProgressionStatus::Fail);
    // Of the four events tracked so far only the one before the opt-out is here, and the return
    // added no activation.
    EXPECT_EQ(Social(facebook),
              (std::vector<Json>{kSocialInit, kActivate, AppEvent("fb_mobile_tutorial_completion")}));
    EXPECT_EQ(Sent(analytics), (std::vector<Json>{kAnalyticsInit, Progression(1, "Start", "tutorial:a"),
                                                  Progression(2, "Complete", "tutorial:b"),
                                                  Progression(2, "Complete", "tutorial:b"),
                                                  Progression(2, "Complete", "tutorial:b")}));
    // The change and the return each checked once; the events checked nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: opted out - settings_optout_facebook"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: opted out - settings_optout_gameanalytics"), 1);

    settings->SetValueInt(kOptOutFacebook, 0);
    settings->SetValueInt(kOptOutAnalytics, 0);
    appEvent.Track();
    progression.Track("d", ProgressionStatus::Fail);
    EXPECT_EQ(Social(facebook).back(), AppEvent("fb_mobile_tutorial_completion"));
    // Initialisation, activation and the two allowed events make four. Opting back in adds no
    // second initialisation or activation, because the service was already set up, and the blocked
    // events are not sent afterwards.
    EXPECT_EQ(Social(facebook).size(), 4u);
    // The events "b" after the social opt-out went through, "c" was dropped and "d" is sent again;
    // Fail arrives as the SDK's status 3.
    EXPECT_EQ(Sent(analytics).back(), Progression(3, "Fail", "tutorial:d"));
}

TEST_F(Analytics, AServiceOptedOutAtStartIsSetUpWhenThePlayerOptsBackIn) {
    store.SetInt(kOptOutFacebook, 1);
    store.SetInt(kOptOutAnalytics, 1);
    auto& facebook = AddFacebook();
    auto& analytics = AddGameAnalytics();
    world.StepFrames(1, 0.05);
    settings->SetValueInt("settings_music", 0);  // another key checks nothing
    // The one warning comes from the manager's start; no condition depends on the music key, so
    // changing it causes no check.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: opted out - settings_optout_facebook"), 1);
    settings->SetValueInt(kOptOutFacebook, 0);
    settings->SetValueInt(kOptOutAnalytics, 0);
    // No frame is stepped after the opt-in, so the whole set-up has to happen inside the change of
    // the setting.
    EXPECT_EQ(Social(facebook), (std::vector<Json>{kSocialInit, kActivate}));
    EXPECT_EQ(Sent(analytics), std::vector<Json>{kAnalyticsInit});
}

TEST_F(Analytics, FacebookTrackersSendTheirStandardNameOnlyForTheirValue) {
    auto& facebook = AddFacebook();
    world.StepFrames(1, 0.05);
    auto& level = AddTracker<FacebookTrackerInt>();
    level.eventName = FacebookEventName::AchievedLevel;
    level.trackValue = 5;
    auto& zone = AddTracker<FacebookTrackerString>();
    zone.eventName = FacebookEventName::UnlockedAchievement;
    zone.trackValue = "3";
    // Of the values 1 to 7 the zone tracker matches "3" and the level tracker 5, so the zone's
    // event is sent first although it is tracked second in each round.
    for (int v = 1; v <= 7; ++v) {
        level.Track(v);
        zone.Track(std::to_string(v));
    }
    const std::vector<Json> lines = Social(facebook);
    // The first two lines are the initialisation and the activation, which puts the two events at
    // positions 2 and 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], AppEvent("fb_mobile_achievement_unlocked"));
    EXPECT_EQ(lines[3], AppEvent("fb_mobile_level_achieved"));

    // The whole table of standard names.
    const std::vector<std::string> names = {"fb_mobile_level_achieved",
                                            "fb_mobile_activate_app",
                                            "fb_mobile_add_payment_info",
                                            "fb_mobile_add_to_cart",
                                            "fb_mobile_add_to_wishlist",
                                            "fb_mobile_complete_registration",
                                            "fb_mobile_tutorial_completion",
                                            "fb_mobile_initiated_checkout",
                                            "fb_mobile_purchase",
                                            "fb_mobile_rate",
                                            "fb_mobile_search",
                                            "fb_mobile_spent_credits",
                                            "fb_mobile_achievement_unlocked",
                                            "fb_mobile_content_view"};
    // The list follows the order of the enumeration, since each index is cast to an event; a value
    // inserted in the middle has to be inserted here at the same place.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(FacebookEventNameMapped(static_cast<FacebookEventName>(i)), names[i]);
    // The names take up 0 to 13, so 14 is the first number past the table and maps to an empty
    // name.
    EXPECT_EQ(FacebookEventNameMapped(static_cast<FacebookEventName>(14)), "");
    auto& unknown = AddTracker<FacebookTrackerVoid>();
    unknown.eventName = static_cast<FacebookEventName>(99);
    unknown.Track();
    // Still the four lines from before: an event without a name is not sent, and only the warning
    // reports it.
    EXPECT_EQ(Social(facebook).size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the event number 99 has no name"));
}

TEST_F(Analytics, ProgressionTrackersFilterFillTheirNameAndMapTheStatus) {
    auto& analytics = AddGameAnalytics();
    auto& every = AddTracker<GameAnalyticsLevelProgressionTracker>();
    every.eventName = "queen:level{level}";
    auto& some = AddTracker<GameAnalyticsLevelProgressionTracker>();
    some.eventName = "videos:{level}";
    // Only the listed levels are sent; the tracker above leaves its list empty and so lets each
    // level through.
    some.levels = {1, 5, 10};
    // Levels 1, 5 and 10 pass both trackers and 2, 7 and 11 only the first, which makes nine
    // lines, with the queen line ahead of the videos line wherever both appear.
    for (int level : {1, 2, 5, 7, 10, 11}) {
        every.Track(level, LevelProgressionStatus::Complete);
        some.Track(level, LevelProgressionStatus::Complete);
    }
    std::vector<std::string> progressions;
    for (const Json& line : Sent(analytics))
        if (line["call"] == "progression")
            progressions.push_back(line["progression"]);
    EXPECT_EQ(progressions, (std::vector<std::string>{"queen:level001", "videos:001", "queen:level002",
                                                      "queen:level005", "videos:005", "queen:level007",
                                                      "queen:level010", "videos:010", "queen:level011"}));

    // Three digits are a minimum and not a limit: 1234 keeps all four. The sign does not count as
    // a digit, so -3 becomes -003 and not -03.
    const std::vector<std::tuple<std::int32_t, std::string>> digits = {
        {0, "000"}, {7, "007"}, {42, "042"}, {999, "999"}, {1234, "1234"}, {-3, "-003"}};
    for (const auto& [level, text] : digits) EXPECT_EQ(ThreeDigitLevel(level), text) << level;

    // Start, Complete and Fail (0, 1, 2) are the SDK's 1, 2 and 3.
    auto& zones = AddTracker<GameAnalyticsProgressionTracker>();
    // The placeholder stands here twice, and both must be filled: "3" gives "zone3:unlocked:3".
    zones.eventName = "zone{progressId}:unlocked:{progressId}";
    zones.progressIds = {"3", "4"};
    zones.Track("3", ProgressionStatus::Start);
    // "2" is not among the listed ids, so this call sends nothing.
    zones.Track("2", ProgressionStatus::Start);
    zones.Track("4", ProgressionStatus::Complete);
    zones.Track("3", ProgressionStatus::Fail);
    auto& level = AddTracker<GameAnalyticsLevelProgressionTracker>();
    level.eventName = "l{level}";
    level.Track(1, LevelProgressionStatus::Fail);
    const std::vector<Json> lines = Sent(analytics);
    // Three of the four zone calls were sent, plus the one level failure, so the last four lines
    // are exactly those of this part.
    const std::vector<Json> last(lines.end() - 4, lines.end());
    EXPECT_EQ(last,
              (std::vector<Json>{
                  Progression(1, "Start", "zone3:unlocked:3"), Progression(2, "Complete", "zone4:unlocked:4"),
                  Progression(3, "Fail", "zone3:unlocked:3"), Progression(3, "Fail", "l001")}));
}

TEST_F(Analytics, TrackersWithoutTheirManagerSendNothing) {
    auto& appEvent = AddTracker<FacebookTrackerVoid>();
    auto& progression = AddTracker<GameAnalyticsLevelProgressionTracker>();
    EXPECT_FALSE(appEvent.ShouldTrack());
    EXPECT_FALSE(progression.ShouldTrack());
    // With no manager to ask, a tracker drops its event without an error.
    appEvent.Track();
    progression.Track(1, LevelProgressionStatus::Start);
    auto& analytics = AddGameAnalytics();
    EXPECT_TRUE(progression.ShouldTrack()) << "looked up again until found";
    // Only the initialisation is there: the event tracked before the manager existed was not kept
    // for later.
    EXPECT_EQ(Sent(analytics), std::vector<Json>{kAnalyticsInit});
}

}  // namespace
