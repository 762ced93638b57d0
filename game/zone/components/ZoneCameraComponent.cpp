/*
 * Answers a clamp from the previous one when position, view and zone pointer all match exactly,
 * and otherwise runs the base camera's clamp and keeps its result.
 */
#include "game/zone/components/ZoneCameraComponent.h"

namespace Modules::Game::Zone::Components {

Engine::Vec2 ZoneCameraComponent::ClampPositionToArea(Engine::Vec2 position) const {
    const Engine::Rect view = GetCameraBounds();
    const ZoneComponent* zone = zone_.Get();
    if (clamped_ && clamped_->from == position && clamped_->view == view && clamped_->zone == zone)
        return clamped_->to;
    const Engine::Vec2 to = FreeCameraComponent::ClampPositionToArea(position);
    clamped_ = Clamped{position, view, zone, to};
    return to;
}

}  // namespace Modules::Game::Zone::Components
