/*
 * Shows one building and keeps it current through a binding: Bind looks up the record and
 * definition, subscribes once to building and currency changes, and draws everything. It runs from
 * Start, and again whenever SetBaseBuildingId changes the building of a started item. While bound,
 * the events redraw what they affect, and Update refreshes a running or finished construction
 * about once a second. Starting a construction leads on to the construction popup, while
 * collecting one leaves the item in place.
 */
#include "game/basezone/ui/BuildingItem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/utilities/UnixTime.h"
#include "game/basezone/dataobjects/ShowBuildingInProgressPopupArgs.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/ui/Shown.h"
#include "game/basezone/utilities/ConstructionTimer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/ui/widgets/PriceDisplay.h"
#include "game/ui/widgets/Show.h"

namespace Modules::Game::BaseZone::UI {

using Framework::Services::ServiceContainer;
using Framework::Utilities::UnixTime;
using Utilities::ConstructionTimer;

void BuildingItem::Awake() {
    buildings_ = ServiceContainer::Get<Managers::BaseBuildingManager>();
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    popups_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    if (auto* button = unlockButton.Get())
        button->onClick.Add([this] { UnlockBuilding(); }, this);
    if (auto* button = upgradeButton.Get())
        button->onClick.Add([this] { UpgradeBuilding(); }, this);
    if (auto* button = completeButton.Get())
        button->onClick.Add([this] { CompleteBuilding(); }, this);
}

// An id set before this point is only stored, so an item that is created and then given its
// building binds once, to the right one.
void BuildingItem::Start() {
    started_ = true;
    Bind();
}

void BuildingItem::SetBaseBuildingId(std::int32_t id) {
    baseBuildingId = id;
    if (started_)
        Bind();
}

void BuildingItem::Bind() {
    // Cleared first, so that a failed lookup leaves the item inactive: the handlers and Update all
    // test bound_. A later call with a known id makes it work again.
    bound_ = false;
    if (!buildings_)
        return;
    if (Data() == nullptr) {
        Engine::Log::Warning("baseBuildingData not found: {0}", baseBuildingId);
        return;
    }
    if (Definition() == nullptr) {
        Engine::Log::Warning("baseBuildingDefinition not found: {0}", baseBuildingId);
        return;
    }
    bound_ = true;
    // Bind can run many times on one item. Without this flag each new building would add another
    // pair of handlers, and every event would redraw the item several times.
    if (!subscribed_) {
        subscribed_ = true;
        // Both handlers end with the item.
        buildings_->onChangeBaseBuilding.Add(
            [this](const Events::ChangeBaseBuildingEvent& e) {
                // The id is compared when the event arrives, so the one handler follows the item
                // to whatever building it shows now.
                if (bound_ && e.baseBuildingId == baseBuildingId)
                    UpdateAll();
            },
            this);
        if (auto* currencies = currencies_.Get())
            currencies->onChange.Add(
                [this](const Currency::Events::CurrencyChangeEvent&) {
                    if (!bound_)
                        return;
                    // A change in currency can alter what is affordable, but not the title, level
                    // or countdown.
                    UpdateButtons();
                    UpdateVisibility();
                },
                this);
    }
    UpdateAll();
}

// Callers that get a record may use buildings_ without testing it, since a null manager gives null
// here.
DataObjects::BaseBuildingData* BuildingItem::Data() const {
    return buildings_ ? buildings_->FindBaseBuildingData(baseBuildingId) : nullptr;
}

const DataObjects::BaseBuildingDefinition* BuildingItem::Definition() const {
    return buildings_ ? buildings_->FindBaseBuildingDefinitionById(baseBuildingId) : nullptr;
}

void BuildingItem::Update() {
    const double now = world().time().time;
    if (!bound_ || now < nextRefresh_)
        return;
    const auto* buildings = buildings_.Get();
    // A finished construction is refreshed too, not just a running one; otherwise the complete
    // button would not appear when the timer passes without an event.
    if (Data() != nullptr &&
        (buildings->IsUpgradeInProgress(baseBuildingId) || buildings->IsBaseBuildingUpgradeComplete(baseBuildingId))) {
        UpdateProgressBar();
        UpdateButtons();
        UpdateVisibility();
    }
    // Set even when nothing was redrawn, so an idle item also asks the manager only about once a
    // second.
    nextRefresh_ = now + kRefreshSeconds;
}

void BuildingItem::UpdateAll() {
    UpdateInfo();
    UpdateProgressBar();
    UpdateButtons();
    UpdateVisibility();
}

void BuildingItem::UpdateInfo() {
    const auto* data = Data();
    const auto* definition = Definition();
    if (data == nullptr || definition == nullptr)
        return;
    const std::string name = localization_ ? localization_->GetLoca(definition->name) : definition->name;
    // A building at level 0 shows its bare name; at level 3 the title is built from locaTitle with
    // that name and 3.
    std::string title = name;
    if (data->level > 0)
        title = localization_ ? localization_->GetLoca(locaTitle, {{"name", name}, {"level", data->level}})
                              : locaTitle;
    Game::UI::Widgets::ShowText(textTitle, title);
    if (auto* steps = progressBarLevel.Get())
        steps->SetProgress(data->level);
    Game::UI::Widgets::ShowSprite(imageThumbnail, definition->thumbnail);
}

void BuildingItem::UpdateProgressBar() {
    const auto* data = Data();
    if (data == nullptr || !buildings_->IsUpgradeInProgress(baseBuildingId))
        return;
    const std::int64_t now = UnixTime::now();
    if (auto* bar = progressBar.Get())
        bar->SetProgress(ConstructionTimer::Progress(data->timeStart, data->timeEnd, now));
    // With timeEnd 500 and now 470, the formatter gets 30.
    Game::UI::Widgets::ShowText(textTimer, ConstructionTimer::FormatRemaining(data->timeEnd - now));
}

void BuildingItem::UpdateButtons() {
    if (Data() == nullptr)
        return;
    auto* buildings = buildings_.Get();
    // During a construction the two price buttons keep their old price, which does no harm because
    // UpdateVisibility hides both. Otherwise both get the same price, and the level decides which
    // one is seen.
    if (!buildings->IsUpgradeInProgress(baseBuildingId)) {
        const auto price = buildings->GetBaseBuildingUpgradeCosts(baseBuildingId);
        const bool can = buildings->CanUpgradeBaseBuilding(baseBuildingId);
        Game::UI::Widgets::ShowPriceOn(currencies_.Get(), unlockButton.Get(), price, can);
        Game::UI::Widgets::ShowPriceOn(currencies_.Get(), upgradeButton.Get(), price, can);
    }
    // Enabled whenever the construction can be collected: a button that kept the state of the last second
    // of the countdown could never be tapped once the timer has passed.
    if (auto* button = completeButton.Get())
        button->SetIsEnabled(buildings->IsBaseBuildingUpgradeComplete(baseBuildingId));
}

void BuildingItem::UpdateVisibility() {
    const auto* data = Data();
    const auto* buildings = buildings_.Get();
    // u means built, p in progress and c ready to collect. Level 0 and idle shows the unlock
    // button, level 2 and idle the upgrade button, and a running construction only the progress
    // panel. If p and c both hold, c wins and only the complete button is shown.
    const bool u = data != nullptr && data->level > 0;
    const bool p = buildings != nullptr && buildings->IsUpgradeInProgress(baseBuildingId);
    const bool c = buildings != nullptr && buildings->IsBaseBuildingUpgradeComplete(baseBuildingId);
    SetShown(unlockButton.Get(), !u && !p && !c);
    SetShown(upgradeButton.Get(), u && !p && !c);
    SetShown(completeButton.Get(), c);
    SetShown(progressBarPanel.Get(), p && !c);
}

void BuildingItem::UnlockBuilding() {
    StartConstruction();
}

void BuildingItem::UpgradeBuilding() {
    StartConstruction();
}

// Unlocking and upgrading are the same operation: a first build is an upgrade from level 0. The
// check is repeated here because the button may show an older state.
void BuildingItem::StartConstruction() {
    auto* buildings = buildings_.Get();
    if (Data() == nullptr || !buildings->CanUpgradeBaseBuilding(baseBuildingId))
        return;
    // The construction must start before the popups switch, because the construction popup reads
    // the building's record as it opens.
    buildings->StartBuildingUpgrade(baseBuildingId);
    SwitchToConstructionPopup();
}

void BuildingItem::SwitchToConstructionPopup() {
    auto* popups = popups_.Get();
    if (popups == nullptr)
        return;
    // The list goes and the construction popup comes without either animation: one popup turns into the
    // other.
    if (auto* active = popups->FindActivePopup()) {
        active->hideAnimation.Set(nullptr);
        active->Hide();
    }
    const DataObjects::ShowBuildingInProgressPopupArgs args(baseBuildingId);
    // The same name must be used for Show and Find, or the popup just shown would keep its
    // animation.
    popups->Show("building_in_progress", &args);
    if (auto* shown = popups->Find("building_in_progress"))
        shown->showAnimation.Set(nullptr);
}

// Does not redraw anything itself; the item relies on the building's change event for its new
// level and buttons.
void BuildingItem::CompleteBuilding() {
    auto* buildings = buildings_.Get();
    if (Data() == nullptr || !buildings->IsBaseBuildingUpgradeComplete(baseBuildingId))
        return;
    buildings->CompleteBaseBuildingUpgrade(baseBuildingId);
}

APIARY_REGISTER_COMPONENT(BuildingItem);

}  // namespace Modules::Game::BaseZone::UI
