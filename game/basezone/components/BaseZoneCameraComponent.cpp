#include "game/basezone/components/BaseZoneCameraComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/Screen.h"

namespace Modules::Game::BaseZone::Components {

void BaseZoneCameraComponent::UpdateZoom() {
    Engine::Camera* cam = camera();
    if (cam == nullptr)
        return;
    const Engine::Screen& screen = Engine::Screen::Of(world());
    const float width = GetAreaBounds().width;
    // Orthographic size is half the view's height, hence the 0.5: width 10 on a 1000 × 1000 screen
    // gives 5.
    cam->orthographicSize =
        width * static_cast<float>(screen.height()) / static_cast<float>(screen.width()) * 0.5f;
}

APIARY_REGISTER_COMPONENT(BaseZoneCameraComponent);

}  // namespace Modules::Game::BaseZone::Components
