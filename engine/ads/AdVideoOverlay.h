#pragma once

#include <memory>
#include <optional>

#include "engine/ads/LocalAdsProvider.h"
#include "engine/core/Component.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine::Ads {

// Plays the local network's shown video: a full-screen panel above everything, with a countdown on the
// game clock and a skip control. The panel takes every tap while it is up. Watching to the end earns the
// reward; skipping forfeits it. Lives on the main loop; the network's notifications still come from its
// own thread.
class AdVideoOverlay : public Component {
public:
    ObjectRef<GameObject> videoPanel;              // shown while a video plays
    ObjectRef<Text> countdownText;                 // whole seconds left
    ObjectRef<Image> progressImage{kOptionalRef};  // filled as the video plays
    ObjectRef<Button> skipButton;

    void Awake() override;
    void Update() override;

    void SetProvider(std::weak_ptr<LocalAdsProvider> provider) { provider_ = std::move(provider); }
    bool isPlaying() const { return playing_.has_value(); }
    float secondsLeft() const { return secondsLeft_; }
    // Ends the playing video as its countdown would (reward) or as its skip control does (none). False when
    // no video plays.
    bool Complete();
    bool Skip();

    template <class V>
    void Visit(V& v) {
        v("videoPanel", videoPanel);
        v("countdownText", countdownText);
        v("progressImage", progressImage);
        v("skipButton", skipButton);
    }

private:
    bool End(bool completed);
    void ShowPanel(bool shown);
    void Redraw();

    std::weak_ptr<LocalAdsProvider> provider_;
    std::optional<ShownVideo> playing_;
    float secondsLeft_ = 0;
};

}  // namespace Engine::Ads
