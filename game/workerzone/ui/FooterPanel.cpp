/*
 * Shows the booster of one zone and passes the player's input on to the booster manager. Awake
 * fetches the manager and subscribes to its events, and SetZoneId picks the zone. Both paths end
 * in UpdateTimer and UpdateButtons, which read the charges from the manager each time and keep no
 * copy. UseBooster and OnBoosterVideoRewarded leave the redraw to the event handlers.
 */
#include "game/workerzone/ui/FooterPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/UnixTime.h"
#include "game/workerzone/dataobjects/BoosterData.h"
#include "game/workerzone/managers/BoosterManager.h"

namespace Modules::Game::WorkerZone::UI {

void FooterPanel::Awake() {
    boosters_ = Framework::Services::ServiceContainer::Get<Managers::BoosterManager>();
    // The event's content is ignored: an event for another zone merely redraws this zone's current
    // state.
    const auto refresh = [this](const auto&) {
        UpdateTimer();
        UpdateButtons();
    };
    if (auto* boosters = boosters_.Get()) {
        boosters->onBoosterUsage.Add(refresh, this);
        boosters->onBoosterRecharge.Add(refresh, this);
    }
    if (auto* button = boostButton.Get())
        button->onClick.Add([this] { UseBooster(); }, this);
    if (auto* video = rewardedVideoButton.Get())
        video->onVideoRewarded.Add([this] { OnBoosterVideoRewarded(); }, this);
}

void FooterPanel::Update() {
    UpdateTimer();
}

void FooterPanel::SetZoneId(std::int32_t zoneId) {
    zoneId_ = zoneId;
    UpdateTimer();
    UpdateButtons();
}

std::string FooterPanel::FormatTimer(std::int64_t seconds) {
    // A refill time already passed counts as zero, which also keeps a minus sign out of the
    // fields. For example, 3725 seconds gives 01:02:05.
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

void FooterPanel::UpdateTimer() {
    const auto* boosters = boosters_.Get();
    const auto* booster = boosters != nullptr ? boosters->FindBoosterData(zoneId_) : nullptr;
    auto* timer = textTimer.Get();
    // With charges left the text stays as it was, since there is no refill to count down to.
    if (booster == nullptr || timer == nullptr || booster->numCharges > 0)
        return;
    timer->text = FormatTimer(std::int64_t{booster->timeRecharge} - Framework::Utilities::UnixTime::now());
}

void FooterPanel::UpdateButtons() {
    const auto* boosters = boosters_.Get();
    if (boosters == nullptr || boosters->FindBoosterData(zoneId_) == nullptr)
        return;
    const std::int32_t charges = boosters->GetNumCharges(zoneId_);
    if (auto* button = boostButton.Get()) {
        const std::int32_t most = boosters->GetMaxCharges(zoneId_);
        // The cast comes before the division, so 1 charge of 4 fills 0.25 instead of the 0 of
        // integer division. A maximum of zero gives an empty fill.
        button->SetFill(most > 0 ? static_cast<float>(charges) / static_cast<float>(most) : 0.0f);
        button->SetAmount(charges);
        button->gameObject().SetActive(charges > 0);
    }
    if (auto* video = rewardedVideoButton.Get())
        video->gameObject().SetActive(charges <= 0);
}

void FooterPanel::UseBooster() {
    if (auto* boosters = boosters_.Get(); boosters != nullptr && boosters->CanUseBooster(zoneId_))
        boosters->UseBooster(zoneId_);
}

void FooterPanel::OnBoosterVideoRewarded() {
    // The video refills every charge at once.
    if (auto* boosters = boosters_.Get())
        boosters->RechargeBooster(zoneId_);
}

APIARY_REGISTER_COMPONENT(FooterPanel);

}  // namespace Modules::Game::WorkerZone::UI
