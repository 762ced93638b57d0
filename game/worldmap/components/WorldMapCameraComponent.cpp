/*
 * Limits the free camera's zoom to what the map picture can fill. Awake looks the map up once, and
 * its bounds are read afresh on each zoom update. The base class runs first in both overrides, so
 * the limit here is applied to the size it leaves behind.
 */
#include "game/worldmap/components/WorldMapCameraComponent.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"

namespace Modules::Game::WorldMap::Components {

void WorldMapCameraComponent::Awake() {
    FreeCameraComponent::Awake();
    worldMap_ = world().FindObjectOfType<WorldMapComponent>(true);
}

void WorldMapCameraComponent::UpdateZoom() {
    FreeCameraComponent::UpdateZoom();
    Engine::Camera* cam = camera();
    const Engine::Screen& screen = Engine::Screen::Of(world());
    if (cam == nullptr || !worldMap_ || screen.width() <= 0 || screen.height() <= 0)
        return;
    // Within the authored zoom, and never larger than the largest view that still lies on the picture in
    // both directions.
    const Engine::Rect area = GetAreaBounds();
    const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    // The orthographic size is half the view's height, and half its width is that times the
    // aspect. A 40 x 30 area on a 1920 x 1080 screen gives min(15, 20 / 1.778) = 11.25.
    const float fit = std::min(area.height * 0.5f, area.width * 0.5f / aspect);
    const float size = Engine::Clamp(cam->orthographicSize, zoomMin, zoomMax);
    // The fit wins even when it is below zoomMin; an area without extent gives 0 and leaves only
    // the authored range.
    cam->orthographicSize = fit > 0 ? std::min(size, fit) : size;
}

APIARY_REGISTER_COMPONENT(WorldMapCameraComponent);

}  // namespace Modules::Game::WorldMap::Components
