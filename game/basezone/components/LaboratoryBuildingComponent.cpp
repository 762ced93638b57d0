/*
 * Routes a tap to one popup: a running construction takes precedence, and otherwise the booster
 * popup opens for this building's id.
 */
#include "game/basezone/components/LaboratoryBuildingComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "game/basezone/dataobjects/BoosterTechPopupArgs.h"

namespace Modules::Game::BaseZone::Components {

void LaboratoryBuildingComponent::OnInteraction() {
    if (ShowBuildingInProgress())
        return;
    // Reached only when no construction popup was shown, so one tap never opens both.
    ShowPopup("boostertech", DataObjects::BoosterTechPopupArgs(baseBuildingId));
}

APIARY_REGISTER_COMPONENT(LaboratoryBuildingComponent);

}  // namespace Modules::Game::BaseZone::Components
