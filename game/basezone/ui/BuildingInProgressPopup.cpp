/*
 * Drives the popup of one construction: Init takes the building's id from the arguments, and from
 * then on the views are redrawn from that building's record. Redraws come from three sources: the
 * manager's change event, a currency change, which touches only the buttons, and Update, which
 * follows the countdown about once a second. The button handlers check their condition again and
 * hand the work to the building manager. Nothing is drawn while Data() finds no record, so an
 * event that arrives before Init does no harm.
 */
#include "game/basezone/ui/BuildingInProgressPopup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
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

void BuildingInProgressPopup::Awake() {
    buildings_ = ServiceContainer::Get<Managers::BaseBuildingManager>();
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    if (auto* button = accelerationButton.Get())
        button->onClick.Add([this] { AccelerateBuilding(); }, this);
    if (auto* button = finishButton.Get())
        button->onClick.Add([this] { FinishBuilding(); }, this);
    if (auto* button = completeButton.Get())
        button->onClick.Add([this] { CompleteBuilding(); }, this);
    if (auto* button = rewardedVideoButton.Get())
        button->onVideoRewarded.Add([this] { OnVideoRewarded(); }, this);
    // Both handlers end with the popup.
    if (auto* buildings = buildings_.Get())
        buildings->onChangeBaseBuilding.Add(
            [this](const Events::ChangeBaseBuildingEvent&) {
                // The event is not filtered by building, so a change to another building also
                // redraws this popup.
                const auto* data = Data();
                if (data == nullptr)
                    return;
                UpdateAll();
                Engine::Log::Info("{0}", Engine::ToJsonText(*data));
            },
            this);
    if (auto* currencies = currencies_.Get())
        currencies->onChange.Add(
            [this](const Currency::Events::CurrencyChangeEvent&) {
                if (Data() != nullptr)
                    UpdateButtons();
            },
            this);
}

void BuildingInProgressPopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    PopupBehaviour::Init(args);
    const auto* show = dynamic_cast<const DataObjects::ShowBuildingInProgressPopupArgs*>(args);
    if (show == nullptr)
        return;
    baseBuildingId_ = show->baseBuildingId;
    // The embedded item binds and redraws itself; the popup only hands it the id.
    if (auto* item = buildingItem.Get())
        item->SetBaseBuildingId(baseBuildingId_);
    // The id is kept even when no record exists yet, so a later change event can still fill the
    // popup.
    if (Data() == nullptr)
        return;
    UpdateAll();
}

// A non-null result also proves that buildings_ is set. That is why the other methods use
// buildings_ without a test of their own once Data() has returned a record.
DataObjects::BaseBuildingData* BuildingInProgressPopup::Data() const {
    return buildings_ && baseBuildingId_ >= 0 ? buildings_->FindBaseBuildingData(baseBuildingId_) : nullptr;
}

void BuildingInProgressPopup::Update() {
    const double now = world().time().time;
    const auto* data = Data();
    // The refresh is paced by game time, while the countdown itself is measured with UnixTime.
    if (data == nullptr || now < nextRefresh_)
        return;
    UpdateProgressBar();
    // The finish price follows the countdown too: it falls every second, and a clock set back raises it,
    // so a price read once would offer to finish for what it no longer costs.
    UpdateButtons();
    nextRefresh_ = now + kRefreshSeconds;
    // Watches for the end of the countdown, so that the complete button replaces the others even
    // if no change event arrives at that moment. A record whose timeStart is 0 is left alone.
    if (data->timeStart != 0 && UnixTime::now() >= data->timeEnd)
        UpdateButtonVisibility();
}

void BuildingInProgressPopup::UpdateAll() {
    UpdateInfo();
    UpdateProgressBar();
    UpdateButtons();
    UpdateButtonVisibility();
    UpdatePanelVisibility();
}

void BuildingInProgressPopup::UpdateInfo() {
    const auto* definition = buildings_ ? buildings_->FindBaseBuildingDefinitionById(baseBuildingId_) : nullptr;
    if (definition == nullptr)
        return;
    // Without a localization manager the raw key is shown instead of a translated name.
    const std::string name = localization_ ? localization_->GetLoca(definition->name) : definition->name;
    Game::UI::Widgets::ShowText(textTitle, name);
    Game::UI::Widgets::ShowText(textLabelInProgress,
                                localization_
                                    ? localization_->GetLoca(locaLabelInProgress, {{"buildingName", name}})
                                    : locaLabelInProgress);
}

void BuildingInProgressPopup::UpdateProgressBar() {
    const auto* data = Data();
    // Once the upgrade no longer counts as in progress, the bar and its label keep the values last
    // drawn.
    if (data == nullptr || !buildings_->IsUpgradeInProgress(baseBuildingId_))
        return;
    const std::int64_t now = UnixTime::now();
    if (auto* bar = progressBar.Get())
        bar->SetProgress(ConstructionTimer::Progress(data->timeStart, data->timeEnd, now));
    // The difference is the time left: with timeEnd 1000 and now 940, the formatter gets 60.
    Game::UI::Widgets::ShowText(textProgressBarLabel, ConstructionTimer::FormatRemaining(data->timeEnd - now));
}

void BuildingInProgressPopup::UpdateButtons() {
    const auto* data = Data();
    if (data == nullptr)
        return;
    Game::UI::Widgets::ShowPriceOn(currencies_.Get(), finishButton.Get(),
                                   buildings_->GetFinishBaseBuildingCosts(baseBuildingId_),
                                   buildings_->CanFinishBuildingUpgrade(baseBuildingId_));
    if (auto* button = accelerationButton.Get()) {
        // An acceleration needs at least one accelerator, and the count is shown on the button
        // itself.
        button->SetIsEnabled(data->accelerators > 0);
        button->SetAmount(data->accelerators);
    }
}

void BuildingInProgressPopup::UpdateButtonVisibility() {
    const auto* data = Data();
    if (data == nullptr)
        return;
    const bool c = buildings_->IsBaseBuildingUpgradeComplete(baseBuildingId_);
    // While the construction runs, the video and acceleration buttons exclude each other. With 0
    // accelerators the video and finish buttons show; with 2, the acceleration and finish buttons;
    // once complete, only the complete button.
    SetShown(rewardedVideoButton.Get(), data->accelerators <= 0 && !c);
    SetShown(accelerationButton.Get(), data->accelerators > 0 && !c);
    SetShown(finishButton.Get(), !c);
    SetShown(completeButton.Get(), c);
}

void BuildingInProgressPopup::UpdatePanelVisibility() {
    const auto* data = Data();
    // A timeEnd of 0 hides the progress panel.
    if (data != nullptr)
        SetShown(rectTransformPanelInProgress.Get(), data->timeEnd != 0);
}

void BuildingInProgressPopup::AccelerateBuilding() {
    auto* buildings = buildings_.Get();
    // The condition is asked again at the tap, because the button shows the state of the last
    // refresh. There is no Hide() here: the popup stays open and the countdown goes on.
    if (Data() != nullptr && buildings->CanAccelerationBaseBuildingUpgrade(baseBuildingId_))
        buildings->AccelerateBaseBuildingUpgrade(baseBuildingId_);
}

void BuildingInProgressPopup::FinishBuilding() {
    auto* buildings = buildings_.Get();
    if (Data() == nullptr || !buildings->CanFinishBuildingUpgrade(baseBuildingId_))
        return;
    // The price was only displayed by UpdateButtons; the manager is given just the id and settles
    // the finish itself.
    buildings->FinishBuildingUpgrade(baseBuildingId_);
    Hide();
}

void BuildingInProgressPopup::CompleteBuilding() {
    auto* buildings = buildings_.Get();
    if (Data() == nullptr || !buildings->IsBaseBuildingUpgradeComplete(baseBuildingId_))
        return;
    buildings->CompleteBaseBuildingUpgrade(baseBuildingId_);
    Hide();
}

void BuildingInProgressPopup::OnVideoRewarded() {
    // One watched video adds one accelerator to this building. The buttons swap on the next
    // redraw, not here.
    if (auto* buildings = buildings_.Get(); buildings != nullptr && Data() != nullptr)
        buildings->AddAccelerator(baseBuildingId_, 1);
}

APIARY_REGISTER_COMPONENT(BuildingInProgressPopup);

}  // namespace Modules::Game::BaseZone::UI
