#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/particles/ParticleSystem.h"

namespace Modules::Game::Particles {

// A screen point in the coordinates of a screen's particle layer (what its bursts and targets are given in):
// measured from the layer's lower-left corner in the layer's own pixels. Without a pool or a rectangle, the
// screen point itself.
inline Engine::Vec2 ToParticleLayer(const ParticleSystem* pool, Engine::Vec2 screenPoint) {
    const auto* layer = pool != nullptr ? pool->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    if (layer == nullptr)
        return screenPoint;
    const Engine::Rect rect = layer->screenRect();
    const Engine::Vec2 scale = layer->scale();
    return {(screenPoint.x - rect.x) / scale.x, (screenPoint.y - rect.y) / scale.y};
}

}  // namespace Modules::Game::Particles
