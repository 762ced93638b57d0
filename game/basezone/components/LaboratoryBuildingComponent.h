#pragma once

#include "game/basezone/components/BaseBuildingComponent.h"

namespace Modules::Game::BaseZone::Components {

// The laboratory: a tap shows what its booster technology gives ("boostertech"), or the construction while
// one runs.
class LaboratoryBuildingComponent : public BaseBuildingComponent {
public:
    void OnInteraction() override;
};

}  // namespace Modules::Game::BaseZone::Components
