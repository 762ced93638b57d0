#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"

namespace Modules::Game::Particles {

class ParticleComponent;

// A pool of particles made from one template. A particle is made on first demand, lives under the pool's
// object, and after its flight waits deactivated for the next burst; the pool never destroys one, so it
// grows to the largest number in flight at once.
class ParticleSystem : public Engine::Component {
public:
    Engine::AssetRef<Engine::Template> particleTemplate;

    // A free particle, or a new one named "particle_{n}" (n counting the particles made so far); reset in
    // both cases. Null when the template makes no particle.
    ParticleComponent* AllocateParticle();
    // The same, as a particle of kind T: null when the template's particle is of another kind (the particle
    // then goes back to the free list).
    template <class T>
    T* AllocateParticle();

    // Puts a particle of this pool back on the free list and deactivates it; a particle of another pool,
    // or one already free, is left alone.
    void Recycle(ParticleComponent& particle);

    std::size_t allocatedCount() const { return allocated_.size(); }
    std::size_t availableCount() const { return available_.size() - availableFrom_; }

    template <class V>
    void Visit(V& v) {
        v("particleTemplate", particleTemplate);
    }

private:
    ParticleComponent* Create();

    std::vector<Engine::Ref<ParticleComponent>> allocated_;
    // Free particles, handed out oldest first from availableFrom_ on (the ones before it are taken).
    std::vector<Engine::Ref<ParticleComponent>> available_;
    std::size_t availableFrom_ = 0;
};

}  // namespace Modules::Game::Particles

#include "game/particles/ParticleComponent.h"

namespace Modules::Game::Particles {

template <class T>
T* ParticleSystem::AllocateParticle() {
    ParticleComponent* particle = AllocateParticle();
    if (particle == nullptr)
        return nullptr;
    if (auto* typed = dynamic_cast<T*>(particle))
        return typed;
    Recycle(*particle);
    return nullptr;
}

}  // namespace Modules::Game::Particles
