/*
 * Routes a tap to one popup: a running construction takes precedence, and otherwise the research
 * popup opens.
 */
#include "game/basezone/components/ResearchBuildingComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "game/basezone/dataobjects/ShowResearchPopupArgs.h"

namespace Modules::Game::BaseZone::Components {

void ResearchBuildingComponent::OnInteraction() {
    if (ShowBuildingInProgress())
        return;
    // The building's id goes along so that the popup knows which building was tapped.
    ShowPopup("research", DataObjects::ShowResearchPopupArgs(baseBuildingId));
}

APIARY_REGISTER_COMPONENT(ResearchBuildingComponent);

}  // namespace Modules::Game::BaseZone::Components
