#pragma once

#include "game/basezone/components/BaseBuildingComponent.h"

namespace Modules::Game::BaseZone::Components {

// The manager house: a tap shows its construction while one runs and does nothing otherwise.
class ManagerHouseBuildingComponent : public BaseBuildingComponent {
public:
    void OnInteraction() override;
};

}  // namespace Modules::Game::BaseZone::Components
