#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine::Ads {

// What a video is loaded with. The local network needs nothing beyond the unit; the type is the place where
// targeting options would go.
struct AdRequest {
    std::string unitId;
};

// The six notifications of one rewarded video. A provider may call them on a thread of its own; whoever
// subscribes hands them over to the main loop itself.
struct RewardedAdHandlers {
    std::function<void()> onLoaded;
    std::function<void()> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onClosed;
};

// One unit's rewarded video. Destroying it ends its notifications: once the destructor has returned none
// is running and none will come.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void Subscribe(RewardedAdHandlers handlers) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdsProvider {
public:
    virtual ~AdsProvider() = default;
    // `onComplete` may run on the provider's thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual AdRequest BuildDefaultRequest(const std::string& unitId) const { return AdRequest{unitId}; }
};

}  // namespace Engine::Ads
