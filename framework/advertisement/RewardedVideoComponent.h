#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/ads/AdsProvider.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Modules::Framework::Advertisement {

class RewardedVideoManager;

// One placement's video: keeps one loaded, and loads the next after every show. Its six events are raised
// on the ad network's thread: only the manager subscribes, before the component starts, and it hands the
// keys over to the main loop.
class RewardedVideoComponent : public Engine::Component {
public:
    std::string placementKey;

    Engine::Event<std::string> onAdLoaded;
    Engine::Event<std::string> onAddFailedToLoad;
    Engine::Event<std::string> onAdOpening;
    Engine::Event<std::string> onAdFailedToShow;
    Engine::Event<std::string> onUserEarnedReward;
    Engine::Event<std::string> onAdClosed;

    void Init(RewardedVideoManager& manager, std::string key);
    void Start() override;
    void OnDestroy() override;
    ~RewardedVideoComponent() override;

    void RequestNewVideo();
    bool IsAvailable() const;
    void Show();
    bool hasPendingRequest() const;
    // The network's video object is made when the component starts.
    bool started() const { return ad_ != nullptr; }
    const std::string& unitId() const { return unitId_; }

private:
    void HandleLoaded();
    void HandleFailedToLoad();
    void HandleOpening();
    void HandleFailedToShow(const std::string& message);
    void HandleEarnedReward();
    void HandleClosed();
    void Release();

    Engine::Ref<RewardedVideoManager> manager_;
    std::shared_ptr<Engine::Ads::AdsProvider> provider_;  // read on both threads, set before either uses it
    std::string unitId_;
    std::unique_ptr<Engine::Ads::RewardedAd> ad_;  // set on the main loop before the first load
    mutable std::mutex requestMutex_;
    std::optional<Engine::Ads::AdRequest> pendingRequest_;  // under requestMutex_
};

}  // namespace Modules::Framework::Advertisement
