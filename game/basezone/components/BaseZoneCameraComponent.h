#pragma once

#include "game/zone/components/ZoneCameraComponent.h"

namespace Modules::Game::BaseZone::Components {

// The base zone's camera: instead of pinching, its size always makes the zone's whole width fill the screen.
class BaseZoneCameraComponent : public Zone::Components::ZoneCameraComponent {
public:
    // Orthographic size = area width × screen height / screen width × 0.5.
    void UpdateZoom() override;
};

}  // namespace Modules::Game::BaseZone::Components
