/*
 * Switches between the tabs and the unavailable panel according to whether the building is
 * unlocked, and repeats the choice when that building changes.
 */
#include "game/basezone/ui/BuildingTabsPopup.h"

#include "framework/services/ServiceContainer.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/ui/Shown.h"

namespace Modules::Game::BaseZone::UI {

void BuildingTabsPopup::Awake() {
    buildings_ = Framework::Services::ServiceContainer::Get<Managers::BaseBuildingManager>();
    // Ends with the popup.
    if (auto* buildings = buildings_.Get())
        buildings->onChangeBaseBuilding.Add(
            [this](const Events::ChangeBaseBuildingEvent& e) {
                // Before SetBuilding the id is -1, so events are ignored until then.
                if (baseBuildingId_ >= 0 && e.baseBuildingId == baseBuildingId_)
                    UpdateAll();
            },
            this);
}

// Does not refresh the panels; the derived popup has to call UpdateAll for the first display.
void BuildingTabsPopup::SetBuilding(std::int32_t baseBuildingId) {
    baseBuildingId_ = baseBuildingId;
    if (auto* item = buildingItem.Get())
        item->SetBaseBuildingId(baseBuildingId_);
}

void BuildingTabsPopup::UpdateAll() {
    const bool built = buildings_ && buildings_->IsBuildingUnlocked(baseBuildingId_);
    SetShown(panelUnavailable.Get(), !built);
    SetShown(tabView.Get(), built);
}

}  // namespace Modules::Game::BaseZone::UI
