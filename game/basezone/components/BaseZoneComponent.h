#pragma once

#include "engine/core/Math.h"
#include "engine/data/ObjectRef.h"
#include "engine/render/SpriteRenderer.h"
#include "game/zone/components/ZoneComponent.h"

namespace Modules::Game::BaseZone::Components {

// The root of a built base zone; its buildings are the base-building components below it. The zone's extent
// is its background picture.
class BaseZoneComponent : public Zone::Components::ZoneComponent {
public:
    Engine::ObjectRef<Engine::SpriteRenderer> background;

    // The background's world rectangle; the zero rectangle without a background.
    Engine::Rect GetBounds() const override;

    template <class V>
    void Visit(V& v) {
        ZoneComponent::Visit(v);
        v("background", background);
    }
};

}  // namespace Modules::Game::BaseZone::Components
