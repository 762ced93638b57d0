#pragma once

#include "game/basezone/components/BaseBuildingComponent.h"

namespace Modules::Game::BaseZone::Components {

// The scout tower: a tap shows the exploration bee and the resource store ("scouttower"), or the construction
// while one runs.
class ScoutTowerBuildingComponent : public BaseBuildingComponent {
public:
    void OnInteraction() override;
};

}  // namespace Modules::Game::BaseZone::Components
