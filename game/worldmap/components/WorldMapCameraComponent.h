#pragma once

#include "engine/core/Ref.h"
#include "framework/camera/FreeCameraComponent.h"
#include "game/worldmap/components/WorldMapComponent.h"

namespace Modules::Game::WorldMap::Components {

// The world map's free camera: its view stays on the map picture (nowhere in particular without a map).
// It never zooms out beyond the picture, so on any window shape the map fills the view and the markers stay
// the size of a finger.
class WorldMapCameraComponent : public Framework::Camera::FreeCameraComponent {
public:
    void Awake() override;
    void UpdateZoom() override;
    Engine::Rect GetAreaBounds() const override { return worldMap_ ? worldMap_->bounds() : Engine::Rect{}; }

private:
    Engine::Ref<WorldMapComponent> worldMap_;
};

}  // namespace Modules::Game::WorldMap::Components
