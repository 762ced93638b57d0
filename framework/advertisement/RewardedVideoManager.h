#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/LocalAdsProvider.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "framework/advertisement/KeyQueue.h"
#include "framework/advertisement/PlacementDefinition.h"
#include "framework/advertisement/RewardedVideoComponent.h"
#include "framework/services/ServiceBehaviour.h"

namespace Engine::Ads {
class AdVideoOverlay;
}

namespace Modules::Framework::Advertisement {

// Starts the ad network, keeps one loaded video per placement and hands the network's notifications,
// which come from its own thread, over to the main loop: onVideoAvailable and onVideoRewarded are only ever
// raised here, one key of each queue every 0.05 s.
class RewardedVideoManager : public Services::ServiceBehaviour {
public:
    enum Stage { kInitialising = 0, kReady = 1, kPlacementsSetUp = 2 };
    static constexpr double kQueueCheckInterval = 0.05;

    Engine::AssetRef<PlacementDefinitions> placementDefinitions;
    bool testMode = false;
    // Where no ads can be shown: every defined placement is available and its reward comes at once.
    bool developmentEnvironment = false;
    Engine::Ads::LocalAdsConfig provider;  // the local network's behaviour
    Engine::AssetRef<Engine::Template> overlayTemplate;
    std::string settingsKeyOptOut;  // the player's opt-out of the ad network (1 = opted out)
    std::string eventFileName;      // the network's record, beside the save

    Engine::Event<std::string> onVideoAvailable;
    Engine::Event<std::string> onVideoRewarded;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    ~RewardedVideoManager() override;

    bool IsRewardedVideoAvailable(const std::string& placementKey) const;
    void ShowRewardedVideo(const std::string& placementKey);
    const PlacementDefinition* FindPlacementDefinition(const std::string& placementKey) const;
    RewardedVideoComponent* FindRewardedVideo(const std::string& placementKey) const;
    virtual void DisplayRewardedVideo(const std::string& placementKey);
    // Any thread.
    void HandleLoaded(const std::string& placementKey) { availableKeys_.Push(placementKey); }
    void HandleRewarded(const std::string& placementKey) { rewardedKeys_.Push(placementKey); }

    int stage() const { return *stage_; }
    const std::vector<Engine::Ref<RewardedVideoComponent>>& rewardedVideos() const { return rewardedVideos_; }
    std::size_t queuedAvailable() const { return availableKeys_.size(); }
    std::size_t queuedRewarded() const { return rewardedKeys_.size(); }
    Engine::Ads::LocalAdsProvider* localProvider() const { return provider_.get(); }
    std::shared_ptr<Engine::Ads::LocalAdsProvider> sharedProvider() const { return provider_; }
    Engine::Ads::AdVideoOverlay* overlay() const { return overlay_.Get(); }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("placementDefinitions", placementDefinitions);
        v("testMode", testMode);
        v("developmentEnvironment", developmentEnvironment);
        v("provider", provider);
        v("overlayTemplate", overlayTemplate);
        v("settingsKeyOptOut", settingsKeyOptOut);
        v("eventFileName", eventFileName);
    }

private:
    void SetupRewardedVideos();
    void DispatchQueues();
    void FollowOptOut();

    std::shared_ptr<Engine::Ads::LocalAdsProvider> provider_;
    // Shared with the network's completion callback, which may outlive nothing else of the manager.
    std::shared_ptr<std::atomic<int>> stage_ = std::make_shared<std::atomic<int>>(kInitialising);
    KeyQueue availableKeys_;
    KeyQueue rewardedKeys_;
    double timeNextCheck_ = 0;
    std::vector<Engine::Ref<RewardedVideoComponent>> rewardedVideos_;
    Engine::Ref<Engine::Ads::AdVideoOverlay> overlay_;
};

}  // namespace Modules::Framework::Advertisement
