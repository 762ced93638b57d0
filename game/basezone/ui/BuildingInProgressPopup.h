/*
 * Declares the popup as three groups: public references to its widgets, the entry points and
 * button operations, and a set of Update methods that each redraw one part. UpdateAll runs them
 * together, while the currency handler and the timed refresh call just the parts they need. The
 * managers, the building's id and the refresh time are private and are not passed to Visit.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/advertisement/RewardedVideoButton.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/StateButton.h"
#include "game/basezone/ui/BuildingItem.h"
#include "game/ui/widgets/CurrencyButton.h"
#include "game/ui/widgets/ProgressBars.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}

namespace Modules::Game::BaseZone::UI {

// "building_in_progress": a running construction with its countdown, the accelerators it can spend, the
// price of finishing it now, and the button that collects it once the time is over.
class BuildingInProgressPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    // In game time, the shortest gap between two timed redraws of the countdown and the buttons.
    static constexpr double kRefreshSeconds = 1.0;

    Engine::ObjectRef<Engine::Text> textTitle;
    Engine::ObjectRef<Engine::RectTransform> rectTransformPanelInProgress;
    Engine::ObjectRef<Engine::Text> textLabelInProgress;
    Engine::ObjectRef<Game::UI::Widgets::ProgressBarWithEndCaps> progressBar;
    Engine::ObjectRef<Engine::Text> textProgressBarLabel;
    // Used as a localization key, or shown as it stands when there is no localization manager.
    std::string locaLabelInProgress;  // may use {buildingName}
    Engine::ObjectRef<BuildingItem> buildingItem;
    // Offered only while there are no accelerators left and the construction is not complete.
    Engine::ObjectRef<Framework::Advertisement::RewardedVideoButton> rewardedVideoButton;
    Engine::ObjectRef<Game::UI::Widgets::CurrencyButton> finishButton;
    Engine::ObjectRef<Game::UI::Widgets::ChargeButton> accelerationButton;
    // Takes the place of the other three buttons once the construction is complete.
    Engine::ObjectRef<Framework::UI::Widgets::StateButton> completeButton;

    void Awake() override;
    void Init(const Framework::UI::Popups::PopupArgs* args) override;
    void Update() override;

    // Button operations.
    void AccelerateBuilding();
    // Both close the popup.
    void FinishBuilding();
    void CompleteBuilding();
    void OnVideoRewarded();

    void UpdateAll();
    void UpdateInfo();
    void UpdateProgressBar();
    void UpdateButtons();
    // Decides which buttons are on screen; UpdateButtons sets their price, amount and enabled
    // state. A change in the number of accelerators needs both.
    void UpdateButtonVisibility();
    void UpdatePanelVisibility();

    // The building of the arguments; -1 before.
    std::int32_t baseBuildingId() const { return baseBuildingId_; }

    // The base class is visited first. A new widget reference must be added here as well, or
    // visitors will not see it.
    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("textTitle", textTitle);
        v("rectTransformPanelInProgress", rectTransformPanelInProgress);
        v("textLabelInProgress", textLabelInProgress);
        v("progressBar", progressBar);
        v("textProgressBarLabel", textProgressBarLabel);
        v("locaLabelInProgress", locaLabelInProgress);
        v("buildingItem", buildingItem);
        v("rewardedVideoButton", rewardedVideoButton);
        v("finishButton", finishButton);
        v("accelerationButton", accelerationButton);
        v("completeButton", completeButton);
    }

private:
    // Read afresh each time: a loaded or replaced save frees the old record.
    DataObjects::BaseBuildingData* Data() const;

    // Filled in Awake and tested before use, either directly or through Data().
    Engine::Ref<Managers::BaseBuildingManager> buildings_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    Engine::Ref<Framework::Localization::LocalizationManager> localization_;
    // Negative means that no building is set, and Data() then returns null.
    std::int32_t baseBuildingId_ = -1;
    // The game time before which Update does nothing; 0 lets the first refresh through without a
    // wait.
    double nextRefresh_ = 0;
};

}  // namespace Modules::Game::BaseZone::UI
