/*
 * Ties a button to one placement of the rewarded-video manager. Awake subscribes to the manager's
 * events and to the button's own click; from then on an available video enables the button, a
 * click asks the manager to show it, and a reward is passed on through onVideoRewarded. Without a
 * manager the button stays disabled.
 */
#include "framework/advertisement/RewardedVideoButton.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/advertisement/RewardedVideoManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Advertisement {

void RewardedVideoButton::Awake() {
    StateButton::Awake();
    manager_ = Engine::Ref<RewardedVideoManager>(Services::ServiceContainer::Get<RewardedVideoManager>());
    auto* manager = manager_.Get();
    if (manager == nullptr) {
        Engine::Log::Error("RewardedVideoManager is missing");
        return;
    }
    // Both end with the button.
    manager->onVideoAvailable.Add(
        [this](const std::string& key) {
            // The manager raises its events for every placement, so each button picks out its own
            // key.
            if (key == placementKey)
                UpdateButtonState();
        },
        this);
    manager->onVideoRewarded.Add(
        [this](const std::string& key) {
            if (key == placementKey)
                onVideoRewarded.Raise();
        },
        this);
    onClick.Add([this] { ShowRewardedVideo(); }, this);
}

void RewardedVideoButton::Start() {
    StateButton::Start();
    // A video that became available before Awake subscribed sends no second event, so the state is
    // read once here.
    UpdateButtonState();
}

void RewardedVideoButton::UpdateButtonState() {
    const auto* manager = manager_.Get();
    SetIsEnabled(manager != nullptr && manager->IsRewardedVideoAvailable(placementKey));
}

void RewardedVideoButton::ShowRewardedVideo() {
    auto* manager = manager_.Get();
    // Asked again at the click, since availability may have changed since the button was last
    // updated.
    if (manager != nullptr && manager->IsRewardedVideoAvailable(placementKey))
        manager->ShowRewardedVideo(placementKey);
}

APIARY_REGISTER_COMPONENT(RewardedVideoButton);

}  // namespace Modules::Framework::Advertisement
