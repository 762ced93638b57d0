#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Advertisement {

class RewardedVideoManager;

// Offers the rewarded video of its placement: enabled while one is loaded, starts it when tapped, and
// raises onVideoRewarded when the video was watched to its end. What the reward is belongs to the screen
// that holds the button.
class RewardedVideoButton : public UI::Widgets::StateButton {
public:
    std::string placementKey;

    // The reward of the screen that holds the button is bound here.
    Engine::Event<> onVideoRewarded;

    void Awake() override;
    void Start() override;

    void UpdateButtonState();
    void ShowRewardedVideo();

    template <class V>
    void Visit(V& v) {
        StateButton::Visit(v);
        v("placementKey", placementKey);
    }

private:
    Engine::Ref<RewardedVideoManager> manager_;
};

}  // namespace Modules::Framework::Advertisement
