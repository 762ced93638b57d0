#pragma once

#include "engine/core/Ref.h"
#include "framework/camera/FreeCameraComponent.h"
#include "game/zone/components/ZoneComponent.h"

namespace Modules::Game::Zone::Components {

// The free camera of a shown zone: its view stays inside the zone's bounds (nowhere without a zone).
class ZoneCameraComponent : public Framework::Camera::FreeCameraComponent {
public:
    ZoneComponent* zone() const { return zone_.Get(); }
    void SetZone(ZoneComponent* zone) { zone_ = zone; }

    Engine::Rect GetAreaBounds() const override { return zone_ ? zone_->bounds() : Engine::Rect{}; }

private:
    Engine::Ref<ZoneComponent> zone_;
};

}  // namespace Modules::Game::Zone::Components
