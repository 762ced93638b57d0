/*
 * Runs the network with its real worker thread and short delays, and checks which notifications
 * arrive, in what order and on which thread. Failure rates are 0 or 1 where the outcome must be
 * certain, and a test waits for a running total of notifications before it looks at state the
 * worker changes. Ads are declared after the recorders they notify, so they are destroyed first
 * and cannot call into a recorder that is gone.
 */
#include "engine/ads/LocalAdsProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>

#include "engine/ads/testing/AdNotifications.h"
#include "engine/data/Json.h"

namespace Engine::Ads {
namespace {

using namespace std::chrono_literals;
using Testing::AdNotifications;

// Initialization gets no delay, and loads and shows succeed by default. The fixed seed makes the
// draws repeat from run to run.
LocalAdsConfig Config(double loadDelay, float loadFailure = 0, float showFailure = 0,
                      std::uint32_t seed = 1) {
    LocalAdsConfig config;
    config.initDelay = 0;
    config.loadDelay = loadDelay;
    config.loadFailureRate = loadFailure;
    config.showFailureRate = showFailure;
    config.seed = seed;
    return config;
}

TEST(LocalAdsProvider, AnswersOnItsOwnThreadAfterTheLoadDelay) {
    LocalAdsProvider provider(Config(0.05));
    std::mutex mutex;
    std::condition_variable done;
    std::optional<std::thread::id> initThread;
    provider.Initialize([&] {
        std::lock_guard lock(mutex);
        initThread = std::this_thread::get_id();
        done.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(done.wait_for(lock, 5s, [&] { return initThread.has_value(); }));
    }
    EXPECT_EQ(*initThread, provider.workerThreadId());
    EXPECT_NE(*initThread, std::this_thread::get_id());

    AdNotifications seen;
    auto ad = provider.CreateRewardedAd("unit");
    ad->Subscribe(seen.Handlers());
    const auto asked = std::chrono::steady_clock::now();
    ad->Load(provider.BuildDefaultRequest("unit"));
    // The load still has its 50 ms to wait, so the video is not ready yet.
    EXPECT_FALSE(ad->IsLoaded());
    ASSERT_TRUE(seen.WaitFor(1));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, 50ms);
    EXPECT_TRUE(ad->IsLoaded());
    ASSERT_EQ(seen.names(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(seen.entries()[0].thread, provider.workerThreadId());
}

// Which loads fail follows the seed: the same seed gives the same run, another seed another, and the rates
// at their ends fail nothing or everything.
TEST(LocalAdsProvider, LoadFailuresFollowTheRateAndTheSeed) {
    // Each run has a provider of its own, so its draws start at the seed. Waiting after every load
    // ties the i-th notification to the i-th load, and the pattern holds one sign for each: + for
    // loaded, - for failed.
    const auto run = [](float rate, std::uint32_t seed) {
        LocalAdsProvider provider(Config(0, rate, 0, seed));
        AdNotifications seen;
        auto ad = provider.CreateRewardedAd("unit");
        ad->Subscribe(seen.Handlers());
        for (std::size_t i = 1; i <= 40; ++i) {
            ad->Load(provider.BuildDefaultRequest("unit"));
            EXPECT_TRUE(seen.WaitFor(i));
        }
        std::string pattern;
        for (const auto& name : seen.names()) pattern += name == "loaded" ? '+' : '-';
        return pattern;
    };
    const std::string half = run(0.5f, 7);
    EXPECT_EQ(half, run(0.5f, 7));
    EXPECT_NE(half, run(0.5f, 8));
    // At a rate of 0.5, 40 loads should fail about 20 times. The bounds accept 9 to 31, wide
    // enough for an uneven sequence but not for a rate that is ignored.
    const auto failures = std::count(half.begin(), half.end(), '-');
    EXPECT_GT(failures, 8);
    EXPECT_LT(failures, 32);
    EXPECT_EQ(run(0, 7), std::string(40, '+'));
    EXPECT_EQ(run(1, 7), std::string(40, '-'));
}

TEST(LocalAdsProvider, AShownVideoEndsWithTheRewardOnlyWhenWatched) {
    struct Case {
        const char* name;
        bool completed;
        std::vector<std::string> after;
    };
    // The reward is sent before the closing, so an unearned one would come third in the skipped
    // case and break the comparison, although the wait there ends at three.
    for (const Case& c : {Case{"watched", true, {"loaded", "opening", "reward", "closed"}},
                          Case{"skipped", false, {"loaded", "opening", "closed"}}}) {
        SCOPED_TRACE(c.name);
        LocalAdsProvider provider(Config(0));
        AdNotifications seen;
        auto ad = provider.CreateRewardedAd("unit");
        ad->Subscribe(seen.Handlers());
        ad->Load(provider.BuildDefaultRequest("unit"));
        ASSERT_TRUE(seen.WaitFor(1));
        EXPECT_FALSE(provider.FinishShownVideo(true));  // nothing plays yet
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded());  // a video is shown once
        // The worker stores the video before it notifies the opening, so after this wait
        // shownVideo must have it.
        ASSERT_TRUE(seen.WaitFor(2));
        const auto shown = provider.shownVideo();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->unitId, "unit");
        EXPECT_FLOAT_EQ(shown->seconds, provider.config().videoSeconds);
        EXPECT_TRUE(provider.FinishShownVideo(c.completed));
        EXPECT_FALSE(provider.shownVideo().has_value());
        ASSERT_TRUE(seen.WaitFor(c.after.size()));
        EXPECT_EQ(seen.names(), c.after);
        for (const auto& e : seen.entries()) EXPECT_EQ(e.thread, provider.workerThreadId()) << e.name;
    }
}

TEST(LocalAdsProvider, ShowFailuresAreReportedWithTheirMessage) {
    LocalAdsProvider provider(Config(0, 0, 1));
    AdNotifications seen;
    auto ad = provider.CreateRewardedAd("unit");
    ad->Subscribe(seen.Handlers());
    // With nothing loaded the show is refused before any draw, so its message differs from the one
    // that the show failure rate of 1 produces below.
    ad->Show();  // nothing loaded
    ASSERT_TRUE(seen.WaitFor(1));
    ad->Load(provider.BuildDefaultRequest("unit"));
    ASSERT_TRUE(seen.WaitFor(2));
    ad->Show();
    ASSERT_TRUE(seen.WaitFor(3));
    EXPECT_EQ(seen.names(), (std::vector<std::string>{"failed_to_show: no video is loaded", "loaded",
                                                      "failed_to_show: the video could not be played"}));
    EXPECT_FALSE(provider.shownVideo().has_value());
    // The failed show has spent the loaded video all the same.
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(LocalAdsProvider, AnAdThatIsGoneHearsNothing) {
    LocalAdsProvider provider(Config(0.05));
    AdNotifications gone;
    AdNotifications kept;
    auto ad = provider.CreateRewardedAd("gone");
    ad->Subscribe(gone.Handlers());
    ad->Load(provider.BuildDefaultRequest("gone"));
    auto other = provider.CreateRewardedAd("kept");
    other->Subscribe(kept.Handlers());
    other->Load(provider.BuildDefaultRequest("kept"));
    // Dropping the ad leaves its job in the queue; the job still runs, finds the slot dead and
    // notifies no one.
    ad.reset();
    // The other load was asked later, so once it is answered the first one's time has passed too.
    ASSERT_TRUE(kept.WaitFor(1));
    EXPECT_TRUE(gone.entries().empty());
}

TEST(LocalAdsProvider, TheEventRecordStopsWhileThePlayerIsOptedOut) {
    auto events = std::make_shared<AdsEventLog>();
    LocalAdsProvider provider(Config(0), events);
    AdNotifications seen;
    auto ad = provider.CreateRewardedAd("unit");
    ad->Subscribe(seen.Handlers());
    ad->Load(provider.BuildDefaultRequest("unit"));
    ASSERT_TRUE(seen.WaitFor(1));
    // The loaded event is recorded before its notification, so after one notification both lines
    // are there: the request from this thread and the answer from the worker.
    const auto lines = events->Lines();
    ASSERT_EQ(lines.size(), 2u);
    const Json request = Json::parse(lines[0]);
    EXPECT_EQ(request["event"], "request");
    EXPECT_EQ(request["unitId"], "unit");
    EXPECT_TRUE(request["time"].is_number_integer());
    EXPECT_EQ(Json::parse(lines[1])["event"], "loaded");

    events->SetOptedOut(true);
    ad->Show();
    ASSERT_TRUE(seen.WaitFor(2));
    EXPECT_TRUE(provider.FinishShownVideo(true));
    ASSERT_TRUE(seen.WaitFor(4));
    EXPECT_EQ(seen.names(), (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    // Recording would have added four lines, for the show, opening, reward and closing, and made
    // six in all.
    EXPECT_EQ(events->Lines().size(), 2u);  // the videos work on, unrecorded
}

}  // namespace
}  // namespace Engine::Ads
