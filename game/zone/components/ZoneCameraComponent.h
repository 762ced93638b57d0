#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "framework/camera/FreeCameraComponent.h"
#include "game/zone/components/ZoneComponent.h"

namespace Modules::Game::Zone::Components {

// The free camera of a shown zone: its view stays inside the zone's bounds (nowhere without a zone).
//
// The zone's bounds walk every tile of its map, so the view is held inside them only when it moved, was
// zoomed or resized, or the zone changed: otherwise last frame's answer stands.
class ZoneCameraComponent : public Framework::Camera::FreeCameraComponent {
public:
    ZoneComponent* zone() const { return zone_.Get(); }
    void SetZone(ZoneComponent* zone) {
        zone_ = zone;
        clamped_.reset();
    }

    Engine::Rect GetAreaBounds() const override { return zone_ ? zone_->bounds() : Engine::Rect{}; }
    Engine::Vec2 ClampPositionToArea(Engine::Vec2 position) const override;

private:
    // What the last clamp was asked and answered.
    struct Clamped {
        Engine::Vec2 from;
        Engine::Rect view;
        const ZoneComponent* zone;
        Engine::Vec2 to;
    };

    Engine::Ref<ZoneComponent> zone_;
    mutable std::optional<Clamped> clamped_;
};

}  // namespace Modules::Game::Zone::Components
