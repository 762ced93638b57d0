/*
 * Handles a tap by offering only the construction popup; its result is ignored because no other
 * popup follows.
 */
#include "game/basezone/components/ManagerHouseBuildingComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::BaseZone::Components {

void ManagerHouseBuildingComponent::OnInteraction() {
    ShowBuildingInProgress();
}

APIARY_REGISTER_COMPONENT(ManagerHouseBuildingComponent);

}  // namespace Modules::Game::BaseZone::Components
