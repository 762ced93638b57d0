/*
 * Follows the network's shown video by asking for it every frame: a new id opens the panel and
 * starts the countdown, later frames subtract the game clock's delta, and reaching zero ends the
 * video as watched. The countdown and the skip button both go through End, which clears the
 * overlay's own state before it tells the network. An expired provider counts as no video, so the
 * panel closes.
 */
#include "engine/ads/AdVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine::Ads {

void AdVideoOverlay::Awake() {
    if (auto* skip = skipButton.Get())
        skip->onClick.Add([this] { Skip(); }, this);
    ShowPanel(false);
}

void AdVideoOverlay::Update() {
    const auto provider = provider_.lock();
    const auto shown = provider ? provider->shownVideo() : std::nullopt;
    if (!shown) {
        if (playing_) {
            playing_.reset();
            ShowPanel(false);
        }
        return;
    }
    if (!playing_ || playing_->id != shown->id) {
        playing_ = shown;
        secondsLeft_ = shown->seconds;
        ShowPanel(true);
        Redraw();
        return;  // the video starts with the next frame
    }
    secondsLeft_ -= world().time().deltaTime;
    if (secondsLeft_ <= 0) {
        Complete();
        return;
    }
    Redraw();
}

bool AdVideoOverlay::Complete() {
    return End(true);
}

bool AdVideoOverlay::Skip() {
    return End(false);
}

bool AdVideoOverlay::End(bool completed) {
    const auto provider = provider_.lock();
    if (!playing_ || !provider)
        return false;
    playing_.reset();
    secondsLeft_ = 0;
    ShowPanel(false);
    return provider->FinishShownVideo(completed);
}

void AdVideoOverlay::ShowPanel(bool shown) {
    if (auto* panel = videoPanel.Get())
        panel->SetActive(shown);
}

// Seconds round up: with 9.2 left of a 10 second video the text says 10 and the image is filled to
// 0.08. A length of zero fills it at once instead of dividing by zero.
void AdVideoOverlay::Redraw() {
    if (!playing_)
        return;
    const float left = std::max(secondsLeft_, 0.0f);
    if (auto* text = countdownText.Get())
        text->text = std::to_string(static_cast<int>(std::ceil(left)));
    if (auto* image = progressImage.Get())
        image->SetFillAmount(playing_->seconds > 0 ? 1 - left / playing_->seconds : 1);
}

APIARY_REGISTER_COMPONENT(AdVideoOverlay);

}  // namespace Engine::Ads
