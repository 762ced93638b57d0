/*
 * Routes a tap to one popup: a running construction takes precedence, and otherwise the scout
 * tower's own popup opens, given this building's id.
 */
#include "game/basezone/components/ScoutTowerBuildingComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "game/basezone/dataobjects/ShowScoutTownerPopupArgs.h"

namespace Modules::Game::BaseZone::Components {

void ScoutTowerBuildingComponent::OnInteraction() {
    if (ShowBuildingInProgress())
        return;
    ShowPopup("scouttower", DataObjects::ShowScoutTownerPopupArgs(baseBuildingId));
}

APIARY_REGISTER_COMPONENT(ScoutTowerBuildingComponent);

}  // namespace Modules::Game::BaseZone::Components
