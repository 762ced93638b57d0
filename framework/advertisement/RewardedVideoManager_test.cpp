/*
 * Runs the rewarded-video manager against the local ad provider, whose answers come from a second
 * thread in real time while the game clock moves only when a test steps the world. Each fixture
 * test first calls Make, which builds the service, waits for its placements and records each
 * availability and reward notification. The tests then wait on a condition rather than for a fixed
 * number of frames, and compare the recorded keys with the manager's state, the overlay and the
 * captured log.
 */
#include "framework/advertisement/RewardedVideoManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ads/AdVideoOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "framework/advertisement/RewardedVideoButton.h"
#include "framework/advertisement/testing/StepUntil.h"
#include "framework/settings/testing/SettingsWorld.h"

namespace Modules::Framework::Advertisement {
namespace {

using Testing::StepUntil;

// Five of these frames make up one queue interval of 0.05 s, fine enough for the recorded times to
// show the gap between two keys.
constexpr float kFrame = 0.01f;

// The two unit ids differ only in their prefix: "b" becomes "live/b" and "test/b", so the id a
// video ends up with tells which of the two was chosen.
PlacementDefinitions Placements(std::initializer_list<const char*> keys) {
    PlacementDefinitions definitions;
    for (const char* key : keys)
        definitions.items.push_back({key, std::string("live/") + key, std::string("test/") + key});
    return definitions;
}

// The manager under a service container, over the game's own video overlay, with placements of its own.
class RewardedVideoManagerTest : public ::testing::Test {
protected:
    void Make(std::initializer_list<const char*> keys, Engine::Ads::LocalAdsConfig config,
              bool developmentEnvironment = false) {
        Engine::Assets::SetDefinition("test_placements", Placements(keys));
        // Replaces whatever the caller passed, so a test's delays and rates concern only loading
        // and showing.
        config.initDelay = 0;
        manager =
            &game.AddService<RewardedVideoManager>("RewardedVideoManager", [&](RewardedVideoManager& m) {
                m.placementDefinitions = Engine::AssetRef<PlacementDefinitions>("test_placements");
                m.overlayTemplate = Engine::AssetRef<Engine::Template>("ads/video_overlay");
                m.provider = config;
                m.testMode = true;
                m.developmentEnvironment = developmentEnvironment;
            });
        game.world.Step(kFrame);
        // Initialisation finishes outside the main loop, so the number of frames it takes varies
        // from run to run; waiting on the stage keeps the tests independent of machine speed.
        ASSERT_TRUE(StepUntil(game.world, kFrame,
                              [&] { return manager->stage() == RewardedVideoManager::kPlacementsSetUp; }));
        game.world.Step(kFrame);  // the placements start
        manager->onVideoAvailable.Add(
            [this](const std::string& key) {
                // Game time is recorded rather than real time, because the spacing under test is
                // that of the main loop's clock.
                available.push_back({key, game.world.time().time});
                // The answers start on the network's thread, so this fails if a notification is
                // raised straight from there instead of through the queue.
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
            },
            &listening);
        manager->onVideoRewarded.Add(
            [this](const std::string& key) {
                rewarded.push_back(key);
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
            },
            &listening);
    }

    // The tests pass only 0 or 1 as failure rates, so each load and show has a certain outcome.
    // The two-second video is what the countdown checks below count on.
    static Engine::Ads::LocalAdsConfig Rates(double loadDelay, float loadFailure = 0, float showFailure = 0) {
        Engine::Ads::LocalAdsConfig config;
        config.loadDelay = loadDelay;
        config.loadFailureRate = loadFailure;
        config.showFailureRate = showFailure;
        config.videoSeconds = 2;
        return config;
    }

    // Looks at everything recorded since Make, so it returns at once for a key that has already
    // arrived. To wait for a second video, compare the size of the list or ask the manager
    // instead.
    bool WaitAvailable(const std::string& key) {
        return StepUntil(game.world, kFrame, [&] {
            return std::count_if(available.begin(), available.end(),
                                 [&](const auto& a) { return a.first == key; }) > 0;
        });
    }
    // Dereferences without a check, so the overlay must already exist; WaitPlaying tests for that
    // before it calls this.
    Engine::Ads::AdVideoOverlay& Overlay() { return *manager->overlay(); }
    bool WaitPlaying() {
        return StepUntil(game.world, kFrame, [&] { return manager->overlay() && Overlay().isPlaying(); });
    }

    // Members are initialised in the order they are declared, so the old content root is read here
    // before the next member replaces it.
    std::string previousRoot = Engine::Content::Root();
    // The comma expression runs both calls during member initialisation, so the test content is in
    // place and the asset cache empty before the game world below is built.
    int cleared = (Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR), Engine::Assets::Clear(), 0);
    Engine::LogCapture log;
    std::thread::id mainThread = std::this_thread::get_id();
    Settings::Testing::SettingsWorld game;
    RewardedVideoManager* manager = nullptr;
    std::vector<std::pair<std::string, double>> available;
    std::vector<std::string> rewarded;
    // Declared last and so destroyed first, ahead of the lists the callbacks write to and of the
    // world that raises the events.
    Engine::Subscription listening;

    // The body runs before any member is destroyed, so the root is restored and the assets are
    // cleared while the world still exists.
    ~RewardedVideoManagerTest() override {
        Engine::Content::SetRoot(previousRoot);
        Engine::Assets::Clear();
    }
};

// Loads answered at once on the network's thread reach the game one key every 0.05 s, in the order they
// came, always on the main loop.
TEST_F(RewardedVideoManagerTest, ThreeLoadsAtOnceAreHandedOverOneEveryTwentiethOfASecond) {
    Make({"a", "b", "c"}, Rates(0.2));
    // All three answers wait in the queue before the main loop runs again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The world is not stepped here, so nothing drains the queue and all three keys pile up; the
    // deadline turns a missing answer into a failure instead of a hang.
    while (manager->queuedAvailable() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(manager->queuedAvailable(), 3u);
    ASSERT_TRUE(available.empty());
    ASSERT_TRUE(StepUntil(game.world, kFrame, [&] { return available.size() == 3; }));
    EXPECT_EQ(available[0].first, "a");
    EXPECT_EQ(available[1].first, "b");
    EXPECT_EQ(available[2].first, "c");
    // The small tolerance absorbs the rounding of a clock built up from many 0.01 s frames.
    EXPECT_GE(available[1].second - available[0].second, RewardedVideoManager::kQueueCheckInterval - 1e-6);
    EXPECT_GE(available[2].second - available[1].second, RewardedVideoManager::kQueueCheckInterval - 1e-6);
    // Two gaps of about 0.05 s come to roughly 0.1 s, so this bound catches a queue that is
    // drained too slowly.
    EXPECT_LT(available[2].second - available[0].second, 0.2);
    for (const char* key : {"a", "b", "c"}) {
        EXPECT_TRUE(manager->IsRewardedVideoAvailable(key));
        ASSERT_NE(manager->FindRewardedVideo(key), nullptr);
        EXPECT_EQ(manager->FindRewardedVideo(key)->gameObject().name(), std::string("RewardedVideo_") + key);
        EXPECT_EQ(manager->FindRewardedVideo(key)->unitId(), std::string("test/") + key);  // test mode
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "SetupRewardedVideos"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "ADS(b): Create Rewarded Video Ad test/b"), 1);
    // A key without a definition simply counts as unavailable.
    EXPECT_FALSE(manager->IsRewardedVideoAvailable("nowhere"));
}

// Watched to its end the video rewards once, on the main loop; a reward that reaches the queue while the
// game is paused waits for it to run again. A new video is loaded after the show.
TEST_F(RewardedVideoManagerTest, AWatchedVideoRewardsOnceAndAPausedGameGetsItWhenItRunsAgain) {
    Make({"a"}, Rates(0));
    ASSERT_TRUE(WaitAvailable("a"));
    manager->ShowRewardedVideo("a");
    EXPECT_FALSE(manager->IsRewardedVideoAvailable("a"));  // spent by the show
    ASSERT_TRUE(WaitPlaying());
    game.world.Step(kFrame);
    // At most a frame or so of the two seconds has run, so more than 1.9 s must be left.
    EXPECT_GT(Overlay().secondsLeft(), 1.9f);
    EXPECT_TRUE(Overlay().videoPanel->activeSelf());

    game.world.SetPaused(true);
    // Ends the video as watched without waiting for the countdown, which lets the reward arrive
    // while the game is paused.
    ASSERT_TRUE(Overlay().Complete());
    ASSERT_TRUE(StepUntil(game.world, kFrame, [&] { return manager->queuedRewarded() == 1; }));
    // Twenty frames are 0.2 s, or four queue intervals had the game been running, so an empty list
    // shows that the pause holds the reward back.
    for (int i = 0; i < 20; ++i) game.world.Step(kFrame);
    EXPECT_TRUE(rewarded.empty());
    game.world.SetPaused(false);
    ASSERT_TRUE(StepUntil(game.world, kFrame, [&] { return !rewarded.empty(); }));
    // The first entry is the load before the show, the second the load that follows it.
    ASSERT_TRUE(StepUntil(game.world, kFrame, [&] { return available.size() == 2; }));
    // Gives a duplicate reward four more intervals in which to show up before the list is
    // compared.
    for (int i = 0; i < 20; ++i) game.world.Step(kFrame);
    EXPECT_EQ(rewarded, std::vector<std::string>{"a"});
    EXPECT_FALSE(Overlay().videoPanel->activeSelf());
    EXPECT_TRUE(manager->IsRewardedVideoAvailable("a"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "ADS(a): ad opening"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "ADS(a): reward earned"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "ADS(a): ad closed"), 1);
}

// The countdown runs on the game clock and ends in the reward; skipping ends it with none. Either way the
// placement loads its next video.
TEST_F(RewardedVideoManagerTest, TheCountdownEarnsTheRewardAndSkippingForfeitsIt) {
    Make({"a"}, Rates(0));
    ASSERT_TRUE(WaitAvailable("a"));
    manager->ShowRewardedVideo("a");
    ASSERT_TRUE(WaitPlaying());
    // The countdown needs about 200 frames of 0.01 s to use up its two seconds.
    ASSERT_TRUE(StepUntil(game.world, kFrame, [&] { return !Overlay().isPlaying(); }));
    ASSERT_TRUE(StepUntil(game.world, kFrame,
                          [&] { return !rewarded.empty() && manager->IsRewardedVideoAvailable("a"); }));
    EXPECT_GE(game.world.time().time, 2.0);

    manager->ShowRewardedVideo("a");
    ASSERT_TRUE(WaitPlaying());
    ASSERT_TRUE(Overlay().Skip());
    // Asks the manager because the list already holds "a" from the earlier loads, so WaitAvailable
    // would return without waiting.
    ASSERT_TRUE(StepUntil(game.world, kFrame, [&] { return manager->IsRewardedVideoAvailable("a"); }));
    for (int i = 0; i < 20; ++i) game.world.Step(kFrame);
    EXPECT_EQ(rewarded, std::vector<std::string>{"a"});
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "ADS(a): reward earned"), 1);
    // Both shows close, but only the first earned a reward.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "ADS(a): ad closed"), 2);
}

// A failed load is asked again at once, for as long as it fails; a failed show loads a new video and
// rewards nothing.
TEST_F(RewardedVideoManagerTest, FailedLoadsAreRetriedAtOnceAndFailedShowsLoadAgain) {
    Make({"a"}, Rates(0, 1, 1));
    ASSERT_TRUE(StepUntil(game.world, kFrame,
                          [&] { return log.Count(Engine::LogLevel::Info, "ADS(a): failed to load") >= 5; }));
    EXPECT_TRUE(available.empty());
    EXPECT_FALSE(manager->IsRewardedVideoAvailable("a"));
    const auto lines = manager->localProvider()->events().Lines();
    ASSERT_GE(lines.size(), 4u);
    // Each retry follows the failure before it, so the record alternates strictly between request
    // and failure. The bound leaves out a last request that has no answer yet.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        EXPECT_EQ(Engine::Json::parse(lines[i])["event"], "request") << i;
        EXPECT_EQ(Engine::Json::parse(lines[i + 1])["event"], "load_failed") << i;
    }

    auto config = manager->localProvider()->config();
    // Only loading is repaired; the show failure rate stays at 1, so the video that now loads
    // still cannot be played.
    config.loadFailureRate = 0;
    manager->localProvider()->SetConfig(config);
    ASSERT_TRUE(WaitAvailable("a"));
    manager->ShowRewardedVideo("a");
    ASSERT_TRUE(StepUntil(game.world, kFrame, [&] { return available.size() == 2; }));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "ADS(a): failed to show the video could not be played"), 1);
    EXPECT_FALSE(Overlay().isPlaying());
    for (int i = 0; i < 20; ++i) game.world.Step(kFrame);
    EXPECT_TRUE(rewarded.empty());
}

// The button follows the availability it is told of, shows the video when tapped, raises its own reward
// once, and a second tap before the next video has loaded does nothing.
TEST_F(RewardedVideoManagerTest, TheButtonShowsTheVideoAndRaisesItsRewardOnce) {
    // The delay keeps the button's first frame ahead of the first load, so it can be seen
    // disabled, and leaves a stretch after the show with nothing loaded for the second tap.
    Make({"a", "b"}, Rates(0.3));
    auto& object = game.world.CreateObject("Button");
    auto& button = object.AddComponent<RewardedVideoButton>();
    button.placementKey = "a";
    int rewards = 0;
    button.onVideoRewarded.Add([&] { ++rewards; }, &listening);
    game.world.Step(kFrame);
    EXPECT_FALSE(button.isEnabled());
    ASSERT_TRUE(WaitAvailable("a"));
    EXPECT_TRUE(button.isEnabled());

    button.HandleClick();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_TRUE(button.isEnabled());  // until it is told otherwise
    button.HandleClick();             // nothing loaded: nothing happens
    ASSERT_TRUE(Overlay().Complete());
    ASSERT_TRUE(StepUntil(game.world, kFrame, [&] { return rewards > 0; }));
    // Half a second of game time, ten queue intervals, in which a second reward would be
    // delivered.
    for (int i = 0; i < 50; ++i) game.world.Step(kFrame);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "ADS(a): ad opening"), 1);
}

TEST_F(RewardedVideoManagerTest, InTheDevelopmentEnvironmentEveryDefinedPlacementRewardsAtOnce) {
    Make({"a"}, Rates(0), true);
    auto& object = game.world.CreateObject("Buttons");
    auto& defined = object.AddComponent<RewardedVideoButton>();
    defined.placementKey = "a";
    auto& undefined = object.AddComponent<RewardedVideoButton>();
    undefined.placementKey = "nowhere";
    int rewards = 0;
    defined.onVideoRewarded.Add([&] { ++rewards; }, &listening);
    game.world.Step(kFrame);
    EXPECT_TRUE(defined.isEnabled());
    EXPECT_FALSE(undefined.isEnabled());
    defined.HandleClick();
    // No frame is stepped between the tap and this check, so the reward must arrive inside
    // HandleClick, without passing through the queue.
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Overlay().isPlaying());
}

// Uses no fixture, so the world holds no ad manager and the button's lookup has to fail.
TEST(RewardedVideoButton, WithoutTheManagerItSaysSoAndStaysInert) {
    Engine::LogCapture log;
    Settings::Testing::SettingsWorld game;
    auto& button = game.world.CreateObject("Button").AddComponent<RewardedVideoButton>();
    button.placementKey = "a";
    game.world.Step(kFrame);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "RewardedVideoManager is missing"), 1);
    EXPECT_FALSE(button.isEnabled());
}

}  // namespace
}  // namespace Modules::Framework::Advertisement
