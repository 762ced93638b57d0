// The tracking manager over the shipped game: what it raises for the game's own events, and what the shipped
// trackers then hand to the two services (kept in memory: the test store has no folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analytics/LocalAnalyticsService.h"
#include "engine/analytics/LocalSocialService.h"
#include "framework/advertisement/RewardedVideoManager.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/analytics/GameAnalyticsManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/analytics/dataobjects/TrackingData.h"
#include "game/analytics/managers/TrackingManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/testing/ShippedMainScene.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace {

using Engine::Json;
using Modules::Framework::Services::ServiceContainer;
namespace Game = Modules::Game;
namespace FA = Modules::Framework::Analytics;

// Twenty steps a second; the ten frames stepped in the video test make half a second.
constexpr float kFrame = 0.05f;

// Loads the shipped scene through its base and records what the tracking manager raises, in order,
// in `raised`. The tests compare that list with what the shipped trackers handed to the two
// services.
class Tracking : public ::testing::Test, protected Game::Testing::ShippedMainScene {
protected:
    Tracking() : ShippedMainScene(kFrame) {}

    void SetUp() override {
        ASSERT_TRUE(loaded);
        tracking = ServiceContainer::Get<Game::Analytics::Managers::TrackingManager>();
        ASSERT_NE(tracking, nullptr);
        // The four events with a number share one type, so one loop over their addresses
        // subscribes to them all, and the captured address later gives the entry its name.
        for (auto* e : {&tracking->onTrackQueenLevelUp, &tracking->onTrackBuildWorker,
                        &tracking->onTrackUnlockZone, &tracking->onTrackVideoWatched})
            subscriptions.push_back(e->Add([this, e](std::int32_t v) { raised.push_back({Name(e), v}); }));
        // This event carries no number; the 0 is only a filler so that it fits the same list.
        subscriptions.push_back(tracking->onTrackTutorialComplete.Add([this] {
            raised.push_back({"tutorial", 0});
        }));
    }
    // Tells events apart by address. The last return is the fallback, so only the four events
    // subscribed in SetUp may be passed.
    std::string Name(const Engine::Event<std::int32_t>* e) const {
        if (e == &tracking->onTrackQueenLevelUp)
            return "queen";
        if (e == &tracking->onTrackBuildWorker)
            return "worker";
        if (e == &tracking->onTrackUnlockZone)
            return "zone";
        return "video";
    }
    // What the services were sent since the scene loaded: app event names and progression strings.
    static std::vector<std::string> AppEvents() {
        // The cast is to a reference, so a service of another type throws std::bad_cast instead of
        // giving an empty list that might look like "nothing sent".
        auto* facebook = ServiceContainer::Get<FA::FacebookManager>();
        std::vector<std::string> names;
        for (const auto& text :
             dynamic_cast<Engine::LocalSocialService&>(facebook->sdk()).file().memoryLines())
            names.push_back(Json::parse(text)["eventName"]);
        return names;
    }
    static std::vector<std::string> Progressions() {
        // Reads the analytics lines the same way: one JSON object a line, oldest first, so back()
        // is the latest report.
        auto* analytics = ServiceContainer::Get<FA::GameAnalyticsManager>();
        std::vector<std::string> names;
        for (const auto& text :
             dynamic_cast<Engine::LocalAnalyticsService&>(analytics->sdk()).file().memoryLines())
            names.push_back(Json::parse(text)["progression"]);
        return names;
    }

    // The defaulted comparison lets a whole vector of entries be checked at once, order included.
    struct Raised {
        std::string event;
        std::int32_t value;
        bool operator==(const Raised&) const = default;
    };
    Game::Analytics::Managers::TrackingManager* tracking = nullptr;
    std::vector<Raised> raised;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(Tracking, BuildsQueenLevelsAndZonesAreReportedAndAWorkerAnywhereCountsZone2sBees) {
    auto* workers = ServiceContainer::Get<Game::WorkerZone::Managers::WorkerManager>();
    auto* zones = ServiceContainer::Get<Game::Zone::Managers::ZoneManager>();
    auto* queens = ServiceContainer::Get<Game::WorkerZone::Managers::QueenManager>();
    auto* currencies = ServiceContainer::Get<Game::Currency::Managers::CurrencyManager>();
    auto* resources = ServiceContainer::Get<Game::Resources::Managers::ResourceManager>();
    ASSERT_TRUE(workers && zones && queens && currencies && resources);

    // Credits the zone's current cost before each build, asked anew each time so that a changed
    // price is still covered. A failed assertion here leaves only the lambda, not the test.
    const auto build = [&](std::int32_t zoneId) {
        currencies->Credit(workers->GetWorkerBuildCosts(zoneId));
        ASSERT_TRUE(workers->CanBuildWorker(zoneId)) << zoneId;
        workers->BuildWorker(zoneId);
    };
    build(2);
    build(2);
    resources->Credit(1, 20);  // zone 3 wants 20 pollen
    ASSERT_TRUE(zones->CanUnlockZone(3));
    zones->UnlockZone(3);
    // Raises 2, the count of zone 2, although zone 3 itself then has one worker, as the check on
    // GetNumWorkers(3) confirms.
    build(3);
    // Far more experience than the level needs, yet one call raises the queen by one level only:
    // the last entry is 1.
    queens->AddExperience(2, 1e9);
    queens->LevelUpQueen(2);
    EXPECT_EQ(raised,
              (std::vector<Raised>{{"worker", 1}, {"worker", 2}, {"zone", 3}, {"worker", 2}, {"queen", 1}}));
    EXPECT_EQ(workers->GetNumWorkers(3), 1);

    // The shipped wiring: every build, zone and level to the analytics service, zone 3 to the social one.
    const std::vector<std::string> progressions = Progressions();
    // The worker line for two bees appears twice because the build in zone 3 reports zone 2 again.
    const std::vector<std::string> expected = {"zone2:workers001", "zone2:workers002", "zone3:unlocked",
                                               "zone2:workers002", "queen:level001"};
    // Guards the `end() - 5` below. Only the tail is compared, so lines sent earlier, such as
    // while the scene loaded, do not matter.
    ASSERT_GE(progressions.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(progressions.end() - 5, progressions.end()), expected);
    // Still the event of unlocking zone 3: the later build and the queen's first level sent
    // nothing to the social network.
    EXPECT_EQ(AppEvents().back(), "fb_mobile_achievement_unlocked");

    // The social network hears of a queen's level once, at level 5 (her top level in the shipped table).
    for (int level = 2; level <= 5; ++level) {
        // Experience is added before every level, so the loop does not depend on any being left
        // over from the last one.
        queens->AddExperience(2, 1e9);
        ASSERT_TRUE(queens->CanLevelUpQueen(2)) << level;
        queens->LevelUpQueen(2);
    }
    const std::vector<std::string> names = AppEvents();
    // Levels 1 to 4 must add nothing here, while the analytics service hears the last level too.
    EXPECT_EQ(std::count(names.begin(), names.end(), "fb_mobile_level_achieved"), 1);
    EXPECT_EQ(Progressions().back(), "queen:level005");
}

TEST_F(Tracking, ThreeVideosInANewGameCountOneTwoThreeAndTheCountIsSaved) {
    // Rewards as the ad network reports them, handed over to the main loop by the video manager.
    auto* videos = ServiceContainer::Get<Modules::Framework::Advertisement::RewardedVideoManager>();
    ASSERT_NE(videos, nullptr);
    // The placements alternate, booster, idleincome, booster, to show that they share one counter.
    for (int i = 0; i < 3; ++i) videos->HandleRewarded(i == 1 ? "idleincome" : "booster");
    // The rewards wait for the main loop, so `raised` fills only once frames run.
    world->StepFrames(10, kFrame);
    EXPECT_EQ(raised, (std::vector<Raised>{{"video", 1}, {"video", 2}, {"video", 3}}));
    // The second and third videos are raised too but are not in the list, so the first one's line
    // is still the last.
    EXPECT_EQ(Progressions().back(), "videos:watched001") << "the shipped list reports 1, 5, 10 …";
    EXPECT_EQ(AppEvents().back(), "fb_mobile_content_view") << "the first video only";

    Restart();
    // Looked up again because `tracking` belongs to the game before the restart. The 3 can only
    // come from the saved record.
    auto* again = ServiceContainer::Get<Game::Analytics::Managers::TrackingManager>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->trackingData(), nullptr);
    EXPECT_EQ(again->trackingData()->numVideosWatched, 3);
}

TEST_F(Tracking, ASkippedTutorialIsReportedAsACompletedOne) {
    // Calls the handler directly, without playing the tutorial, and expects the same reports as a
    // completion.
    tracking->OnTutorialSkip();
    EXPECT_EQ(raised, (std::vector<Raised>{{"tutorial", 0}}));
    EXPECT_EQ(Progressions().back(), "tutorial:complete");
    EXPECT_EQ(AppEvents().back(), "fb_mobile_tutorial_completion");
}

}  // namespace
