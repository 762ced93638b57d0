/*
 * Runs the load and show cycle of one placement's ad. Init must come before Start, which picks the
 * unit, creates the ad, subscribes to it and asks for the first video; the ad's callbacks then
 * clear the pending request or ask for the next one and raise the matching event with the
 * placement key. The pending request is shared between threads and guarded by requestMutex_.
 * Release ends the cycle.
 */
#include "framework/advertisement/RewardedVideoComponent.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/advertisement/RewardedVideoManager.h"

namespace Modules::Framework::Advertisement {

void RewardedVideoComponent::Init(RewardedVideoManager& manager, std::string key) {
    manager_ = Engine::Ref<RewardedVideoManager>(&manager);
    provider_ = manager.sharedProvider();
    placementKey = std::move(key);
}

void RewardedVideoComponent::Start() {
    const auto* manager = manager_.Get();
    const auto* definition = manager != nullptr ? manager->FindPlacementDefinition(placementKey) : nullptr;
    // Leaves ad_ null, which turns RequestNewVideo and Show into no-ops and makes IsAvailable
    // false.
    if (definition == nullptr || !provider_)
        return;
    unitId_ = manager->testMode ? definition->adUnitIdTest : definition->adUnitId;
    Engine::Log::Info("ADS({0}): Create Rewarded Video Ad {1}", placementKey, unitId_);
    ad_ = provider_->CreateRewardedAd(unitId_);
    // Handlers are matched by position, so their order counts. Subscribing comes before the first
    // request so that its answer is not missed.
    ad_->Subscribe(Engine::Ads::RewardedAdHandlers{
        [this] { HandleLoaded(); },
        [this] { HandleFailedToLoad(); },
        [this] { HandleOpening(); },
        [this](const std::string& message) { HandleFailedToShow(message); },
        [this] { HandleEarnedReward(); },
        [this] { HandleClosed(); },
    });
    RequestNewVideo();
}

void RewardedVideoComponent::OnDestroy() {
    Release();
}

// Covers a component that goes without OnDestroy; a second Release finds both pointers empty and
// does nothing.
RewardedVideoComponent::~RewardedVideoComponent() {
    Release();
}

void RewardedVideoComponent::Release() {
    if (ad_) {
        // Waits for a notification that is running and stops the rest; only then may the ad go.
        ad_->Subscribe({});
        ad_.reset();
    }
    provider_.reset();
}

void RewardedVideoComponent::RequestNewVideo() {
    if (!ad_)
        return;
    Engine::Ads::AdRequest request;
    {
        // Check and set happen under one lock, so two threads asking at once still start only one
        // load.
        std::lock_guard lock(requestMutex_);
        if (pendingRequest_)
            return;
        pendingRequest_ = provider_->BuildDefaultRequest(unitId_);
        request = *pendingRequest_;
    }
    // Called after the lock is released, with a copy of the request: the handlers lock the same
    // non-recursive mutex, so an answer given from inside Load would otherwise deadlock.
    ad_->Load(request);
}

bool RewardedVideoComponent::IsAvailable() const {
    return ad_ && ad_->IsLoaded();
}

void RewardedVideoComponent::Show() {
    if (IsAvailable())
        ad_->Show();
}

bool RewardedVideoComponent::hasPendingRequest() const {
    std::lock_guard lock(requestMutex_);
    return pendingRequest_.has_value();
}

void RewardedVideoComponent::HandleLoaded() {
    Engine::Log::Info("ADS({0}): ad loaded", placementKey);
    {
        std::lock_guard lock(requestMutex_);
        // Cleared before the event, so listeners no longer see the request as pending.
        pendingRequest_.reset();
    }
    onAdLoaded.Raise(placementKey);
}

void RewardedVideoComponent::HandleFailedToLoad() {
    Engine::Log::Info("ADS({0}): failed to load", placementKey);
    {
        std::lock_guard lock(requestMutex_);
        pendingRequest_.reset();
    }
    // Works only because the pending request was cleared above; otherwise RequestNewVideo would
    // return early and the retry would be lost.
    RequestNewVideo();
    onAddFailedToLoad.Raise(placementKey);
}

void RewardedVideoComponent::HandleOpening() {
    Engine::Log::Info("ADS({0}): ad opening", placementKey);
    onAdOpening.Raise(placementKey);
}

void RewardedVideoComponent::HandleFailedToShow(const std::string& message) {
    Engine::Log::Info("ADS({0}): failed to show {1}", placementKey, message);
    RequestNewVideo();
    onAdFailedToShow.Raise(placementKey);
}

// Asks for no new video; that is left to HandleClosed.
void RewardedVideoComponent::HandleEarnedReward() {
    Engine::Log::Info("ADS({0}): reward earned", placementKey);
    onUserEarnedReward.Raise(placementKey);
}

void RewardedVideoComponent::HandleClosed() {
    Engine::Log::Info("ADS({0}): ad closed", placementKey);
    RequestNewVideo();
    onAdClosed.Raise(placementKey);
}

APIARY_REGISTER_COMPONENT(RewardedVideoComponent);

}  // namespace Modules::Framework::Advertisement
