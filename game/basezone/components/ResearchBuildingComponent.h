#pragma once

#include "game/basezone/components/BaseBuildingComponent.h"

namespace Modules::Game::BaseZone::Components {

// The research building: a tap lists the researches ("research"), or the construction while one runs.
class ResearchBuildingComponent : public BaseBuildingComponent {
public:
    void OnInteraction() override;
};

}  // namespace Modules::Game::BaseZone::Components
