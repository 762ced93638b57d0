#pragma once

#include "engine/core/Math.h"
#include "game/particles/ParticleComponent.h"

namespace Modules::Game::Particles {

// A particle that wanders a little from where it appears, then flies to its target and goes back to its
// pool; nothing is told when it arrives.
class ParticleFollow : public ParticleComponent {
public:
    Engine::Vec2 target;

    void Spawn() override;

    template <class V>
    void Visit(V& v) {
        v("target", target);
    }
};

}  // namespace Modules::Game::Particles
