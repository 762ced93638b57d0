/*
 * Owns the ad provider and the video components, and carries the network's answers into the main
 * loop. Awake makes the provider, Start attaches the overlay and begins initialising, and the
 * first Update that finds the stage at kReady creates one component per placement. Later updates
 * take keys from two queues and raise the public events. In the development environment,
 * availability and rewards are answered directly from the placement definitions.
 */
#include "framework/advertisement/RewardedVideoManager.h"

#include "engine/ads/AdVideoOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Advertisement {

namespace {

// Gives no path when the name is empty, when there is no current preference store or when that
// store has no folder.
std::optional<std::filesystem::path> EventFile(const std::string& name) {
    if (name.empty() || !Engine::PreferenceStore::HasCurrent())
        return std::nullopt;
    const auto folder = Engine::PreferenceStore::Current().Folder();
    if (!folder)
        return std::nullopt;
    return *folder / name;
}

}  // namespace

void RewardedVideoManager::Awake() {
    provider_ = std::make_shared<Engine::Ads::LocalAdsProvider>(
        provider, std::make_shared<Engine::Ads::AdsEventLog>(EventFile(eventFileName)));
    // Needs provider_, so it follows its creation; it applies the stored choice once, and the
    // subscription below covers later changes.
    FollowOptOut();
    if (auto* settings = Services::ServiceContainer::Get<Settings::SettingsManager>())
        settings->onChange.Add(
            [this](const std::string& key) {
                if (key == settingsKeyOptOut)
                    FollowOptOut();
            },
            this);
}

void RewardedVideoManager::FollowOptOut() {
    if (settingsKeyOptOut.empty() || !provider_)
        return;
    const auto* settings = Services::ServiceContainer::Get<Settings::SettingsManager>();
    // Only the value 1 opts out. Any other value, or no settings service, opts back in, so the
    // flag is written on every call rather than just set.
    provider_->events().SetOptedOut(settings != nullptr && settings->GetValueInt(settingsKeyOptOut) == 1);
}

void RewardedVideoManager::Start() {
    if (const Engine::Template* overlayAsset = overlayTemplate.Get()) {
        if (auto* object = Engine::Instantiate(world(), *overlayAsset, &gameObject())) {
            overlay_ =
                Engine::Ref<Engine::Ads::AdVideoOverlay>(object->GetComponent<Engine::Ads::AdVideoOverlay>());
            // The template may lack an overlay component, which leaves the reference empty. The
            // provider is handed over before initialising begins.
            if (auto* overlay = overlay_.Get())
                overlay->SetProvider(provider_);
        }
    }
    if (!overlay_ && !developmentEnvironment)
        Engine::Log::Warning("RewardedVideoManager has no video overlay: {0}", overlayTemplate.name);
    *stage_ = kInitialising;
    // The callback holds its own copy of the stage pointer and not the manager. The stage is set
    // to kInitialising before this call; set afterwards, it could overwrite a quick kReady and the
    // placements would never be set up.
    provider_->Initialize([stage = stage_] { *stage = kReady; });
}

void RewardedVideoManager::Update() {
    int ready = kReady;
    // The exchange succeeds only from kReady and moves the stage on in the same step, so the setup
    // runs once. A failed exchange overwrites "ready" with the current stage, which is why it is a
    // fresh local each frame.
    if (stage_->compare_exchange_strong(ready, kPlacementsSetUp)) {
        Engine::Log::Info("SetupRewardedVideos");
        SetupRewardedVideos();
    }
    DispatchQueues();
}

void RewardedVideoManager::SetupRewardedVideos() {
    const auto* definitions = placementDefinitions.Get();
    if (definitions == nullptr)
        return;
    for (const auto& definition : *definitions) {
        auto& object = world().CreateObject("RewardedVideo_" + definition.placementKey, &gameObject());
        auto& video = object.AddComponent<RewardedVideoComponent>();
        // Init and both subscriptions come before the component starts, because its Start already
        // asks for a video and the answer may come at any time on another thread.
        video.Init(*this, definition.placementKey);
        video.onAdLoaded.Add([this](const std::string& key) { HandleLoaded(key); }, this);
        video.onUserEarnedReward.Add([this](const std::string& key) { HandleRewarded(key); }, this);
        rewardedVideos_.emplace_back(&video);
    }
}

// Hands out at most one key from each queue per interval of world time. With three available keys
// waiting, the third is raised two intervals after the first at the earliest.
void RewardedVideoManager::DispatchQueues() {
    const double now = world().time().time;
    if (now < timeNextCheck_)
        return;
    if (auto key = availableKeys_.TryPop())
        onVideoAvailable.Raise(*key);
    if (auto key = rewardedKeys_.TryPop())
        onVideoRewarded.Raise(*key);
    timeNextCheck_ = now + kQueueCheckInterval;
}

void RewardedVideoManager::OnDestroy() {
    // The network's thread ends here, before anything it could still call goes.
    rewardedVideos_.clear();
    provider_.reset();
}

RewardedVideoManager::~RewardedVideoManager() {
    // Does nothing if OnDestroy has already run; otherwise the manager's hold on the provider ends
    // here, before its members are destroyed.
    provider_.reset();
}

bool RewardedVideoManager::IsRewardedVideoAvailable(const std::string& placementKey) const {
    if (developmentEnvironment)
        return FindPlacementDefinition(placementKey) != nullptr;
    const auto* video = FindRewardedVideo(placementKey);
    return video != nullptr && video->IsAvailable();
}

void RewardedVideoManager::ShowRewardedVideo(const std::string& placementKey) {
    if (developmentEnvironment) {
        // The reward is raised inside this call, without a video or the queue, so listeners run
        // before ShowRewardedVideo returns.
        if (IsRewardedVideoAvailable(placementKey))
            onVideoRewarded.Raise(placementKey);
        return;
    }
    DisplayRewardedVideo(placementKey);
}

const PlacementDefinition* RewardedVideoManager::FindPlacementDefinition(
    const std::string& placementKey) const {
    const auto* definitions = placementDefinitions.Get();
    return definitions != nullptr ? definitions->FindById(placementKey) : nullptr;
}

RewardedVideoComponent* RewardedVideoManager::FindRewardedVideo(const std::string& placementKey) const {
    for (const auto& video : rewardedVideos_) {
        // A reference may outlive its component, so empty ones are skipped. Before the setup the
        // list is empty and the result is null.
        if (auto* component = video.Get(); component != nullptr && component->placementKey == placementKey)
            return component;
    }
    return nullptr;
}

void RewardedVideoManager::DisplayRewardedVideo(const std::string& placementKey) {
    auto* video = FindRewardedVideo(placementKey);
    // A show request with no loaded video is dropped silently; it is not kept for later.
    if (video != nullptr && video->IsAvailable())
        video->Show();
}

APIARY_REGISTER_COMPONENT(RewardedVideoManager);

}  // namespace Modules::Framework::Advertisement
