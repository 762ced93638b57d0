#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/ads/AdsEventLog.h"
#include "engine/ads/AdsProvider.h"

namespace Engine::Ads {

// How the local ad network behaves. Delays are real seconds on the network's own thread; the video itself
// runs on the game clock, in the window's overlay.
struct LocalAdsConfig {
    double initDelay = 0.1;     // from Initialize to its completion
    double loadDelay = 1;       // from a load request to its answer
    float loadFailureRate = 0;  // share of loads that fail, 0 to 1
    float showFailureRate = 0;  // share of shows that fail
    std::uint32_t seed = 1;     // of the draws that decide the failures; 0 draws differently every run
    float videoSeconds = 10;    // length of a video

    template <class V>
    void Visit(V& v) {
        v("initDelay", initDelay);
        v("loadDelay", loadDelay);
        v("loadFailureRate", loadFailureRate);
        v("showFailureRate", showFailureRate);
        v("seed", seed);
        v("videoSeconds", videoSeconds);
    }
};

// The video on screen, for the overlay that plays it.
struct ShownVideo {
    std::uint64_t id = 0;
    std::string unitId;
    float seconds = 0;
};

// A rewarded-video network that runs on this machine: it answers loads after a delay, fails loads and shows
// at the configured rates, and plays each shown video through the overlay until it is watched or skipped.
// Every notification is made on the network's own worker thread, as a real network may do.
class LocalAdsProvider : public AdsProvider {
public:
    explicit LocalAdsProvider(LocalAdsConfig config = {}, std::shared_ptr<AdsEventLog> events = nullptr);
    ~LocalAdsProvider() override;
    LocalAdsProvider(const LocalAdsProvider&) = delete;
    LocalAdsProvider& operator=(const LocalAdsProvider&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

    LocalAdsConfig config() const;
    // Takes effect for the next request; a new seed restarts the draws.
    void SetConfig(const LocalAdsConfig& config);

    // The video being played, if any (main loop).
    std::optional<ShownVideo> shownVideo() const;
    // The shown video ends: watched to its end it earns the reward, skipped it does not; it closes either
    // way. False when no video is shown.
    bool FinishShownVideo(bool completed);

    std::thread::id workerThreadId() const;
    AdsEventLog& events();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace Engine::Ads
