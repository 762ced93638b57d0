#pragma once

#include <string>

#include "engine/core/Event.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Advertisement {

// A button that offers a rewarded video for its placement and raises onVideoRewarded once the video was
// watched. No rewarded-video service runs in the game yet, so no video is ever available: the button
// stays disabled and says so once in the log.
class RewardedVideoButton : public UI::Widgets::StateButton {
public:
    std::string placementKey;

    // The reward of the screen that holds the button is bound here.
    Engine::Event<> onVideoRewarded;

    void Start() override;

    // A video for the placement can be shown now.
    bool IsAvailable() const { return false; }
    void UpdateButtonState();

    template <class V>
    void Visit(V& v) {
        StateButton::Visit(v);
        v("placementKey", placementKey);
    }

private:
    bool toldUnavailable_ = false;
};

}  // namespace Modules::Framework::Advertisement
