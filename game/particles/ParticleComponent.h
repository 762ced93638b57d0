#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Modules::Game::Particles {

class ParticleSystem;

// The base of every particle: which pool it belongs to, and where it is in the layer of its pool.
class ParticleComponent : public Engine::Component {
public:
    Engine::Ref<ParticleSystem> particleSystem;  // set by the pool that made it

    // x and y of the world position; writing keeps z.
    Engine::Vec2 position() const;
    void SetPosition(Engine::Vec2 position);

    // Activates the particle; kinds that fly start their flight here.
    virtual void Spawn();
    // Called by the pool each time it hands the particle out: forget the last flight.
    virtual void Reset() {}

    // Back to the pool that made it; nothing without one.
    void Recycle();

    template <class V>
    void Visit(V& /*v*/) {}

private:
    friend class ParticleSystem;
    // The pool that made it and whether it waits in that pool's free list: a pool of thousands (a zone full
    // of bees) answers both without a search.
    const ParticleSystem* madeBy_ = nullptr;
    bool free_ = false;
};

}  // namespace Modules::Game::Particles
