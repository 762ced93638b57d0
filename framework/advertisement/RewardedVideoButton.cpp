#include "framework/advertisement/RewardedVideoButton.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::Advertisement {

void RewardedVideoButton::Start() {
    StateButton::Start();
    UpdateButtonState();
}

void RewardedVideoButton::UpdateButtonState() {
    SetIsEnabled(IsAvailable());
    // Not an error: the player did nothing wrong, there is just no video to offer.
    if (!IsAvailable() && !toldUnavailable_) {
        toldUnavailable_ = true;
        Engine::Log::Info("Rewarded videos are unavailable: {0} stays disabled", placementKey);
    }
}

APIARY_REGISTER_COMPONENT(RewardedVideoButton);

}  // namespace Modules::Framework::Advertisement
