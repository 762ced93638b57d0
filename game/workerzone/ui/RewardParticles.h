#pragma once

#include "engine/core/Math.h"

namespace Modules::Game::Particles {
class ParticleSystem;
}

namespace Modules::Game::WorkerZone::UI {

// A point on the screen in the coordinates of a particle pool's layer: where a particle of that pool must be
// placed to be drawn there. The particles are anchored at the pool's lower-left corner, so the point is
// measured from that corner in the pool's own pixels. A pool without a rectangle takes screen pixels.
Engine::Vec2 PointInLayer(const Particles::ParticleSystem& pool, Engine::Vec2 screenPoint);

}  // namespace Modules::Game::WorkerZone::UI
