#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ads/AdVideoOverlay.h"
#include "framework/advertisement/RewardedVideoButton.h"
#include "framework/advertisement/RewardedVideoManager.h"
#include "framework/advertisement/testing/StepUntil.h"
#include "framework/services/ServiceContainer.h"
#include "game/testing/ShippedMainScene.h"

namespace Modules::Game::Testing {

// The shipped game's rewarded videos, watched or skipped with a finger: the network is set to answer at
// once and never fail, with a short video, so a test waits on conditions and not on the clock.
class ShippedRewardedVideo {
public:
    static constexpr float kVideoSeconds = 1.5f;

    explicit ShippedRewardedVideo(ShippedMainScene& scene, float frame) : scene_(scene), frame_(frame) {
        manager =
            Framework::Services::ServiceContainer::Get<Framework::Advertisement::RewardedVideoManager>();
        if (manager == nullptr || manager->localProvider() == nullptr)
            return;
        auto config = manager->localProvider()->config();
        config.loadDelay = 0;
        config.loadFailureRate = 0;
        config.showFailureRate = 0;
        config.videoSeconds = kVideoSeconds;
        manager->localProvider()->SetConfig(config);
        manager->onVideoRewarded.Add([this](const std::string& key) { rewarded.push_back(key); },
                                     &listening_);
    }

    bool Until(const auto& reached) {
        return Framework::Advertisement::Testing::StepUntil(*scene_.world, frame_, reached);
    }
    Engine::Ads::AdVideoOverlay* overlay() const { return manager != nullptr ? manager->overlay() : nullptr; }
    bool Playing() const { return overlay() != nullptr && overlay()->isPlaying(); }

    // Waits for the button to offer its video, taps it, and lets the video play to its end or taps its skip
    // control; then lets the hand-over deliver what the network reported, and the button's double-tap guard
    // pass.
    void Watch(const Framework::Advertisement::RewardedVideoButton& button, bool skip = false) {
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(button.gameObject().activeInHierarchy()) << button.gameObject().Path();
        ASSERT_TRUE(Until([&] { return button.isEnabled(); })) << button.placementKey;
        ASSERT_TRUE(scene_.TapControl(button));
        ASSERT_TRUE(Until([&] { return Playing(); })) << button.placementKey;
        EXPECT_TRUE(overlay()->videoPanel->activeInHierarchy());
        if (skip) {
            ASSERT_TRUE(scene_.TapControl(*overlay()->skipButton.Get()));
            EXPECT_FALSE(Playing());
        } else {
            ASSERT_TRUE(Until([&] { return !Playing(); }));
        }
        // The next video is loaded after every show; by then the reward, if any, has been queued.
        ASSERT_TRUE(Until([&] {
            return manager->IsRewardedVideoAvailable(button.placementKey) && manager->queuedRewarded() == 0 &&
                   manager->queuedAvailable() == 0;
        }));
        scene_.world->StepSeconds(std::max(0.2, button.doubleClickInterval + 0.1), frame_);
    }

    Framework::Advertisement::RewardedVideoManager* manager = nullptr;
    std::vector<std::string> rewarded;

private:
    ShippedMainScene& scene_;
    float frame_;
    Engine::Subscription listening_;
};

}  // namespace Modules::Game::Testing
