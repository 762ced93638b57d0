/*
 * Hands out particles and takes them back. AllocateParticle prefers the oldest free particle and
 * calls Create when there is none; Recycle appends to the free list. Each particle's free_ flag
 * mirrors whether it is waiting there, so the two must change together.
 */
#include "game/particles/ParticleSystem.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::Particles {

ParticleComponent* ParticleSystem::AllocateParticle() {
    ParticleComponent* particle = nullptr;
    // Advancing an index instead of erasing the front keeps each take cheap. Entries whose
    // particle is gone are skipped and count as taken.
    while (particle == nullptr && availableFrom_ < available_.size())
        particle = available_[availableFrom_++].Get();  // null when something else destroyed it
    // The taken ones are dropped in one go once they are the larger part.
    if (availableFrom_ > 16 && availableFrom_ * 2 > available_.size()) {
        available_.erase(available_.begin(),
                         available_.begin() + static_cast<std::ptrdiff_t>(availableFrom_));
        availableFrom_ = 0;
    }
    if (particle != nullptr)
        particle->free_ = false;
    if (particle == nullptr)
        particle = Create();
    // Reused and new particles both pass through here, so no callback or delay of an earlier
    // flight carries over.
    if (particle != nullptr)
        particle->Reset();
    return particle;
}

ParticleComponent* ParticleSystem::Create() {
    const Engine::Template* tmpl = particleTemplate.Get();
    if (tmpl == nullptr) {
        Engine::Log::Warning("{0}: no particle template", gameObject().Path());
        return nullptr;
    }
    Engine::GameObject* object = Engine::Instantiate(world(), *tmpl, &gameObject());
    if (object == nullptr)
        return nullptr;
    auto* particle = object->GetComponent<ParticleComponent>();
    if (particle == nullptr) {
        Engine::Log::Warning("{0}: the template {1} has no particle", gameObject().Path(), tmpl->name());
        // The object was already placed under the pool, so it is removed rather than left behind
        // unused.
        world().Destroy(*object);
        return nullptr;
    }
    particle->particleSystem = this;
    // Recycle compares this pointer to tell its own particles from those of other pools.
    particle->madeBy_ = this;
    // Named before it is listed, so numbering starts at particle_0.
    object->SetName(Engine::Format("particle_{0}", allocated_.size()));
    allocated_.emplace_back(particle);
    return particle;
}

void ParticleSystem::Recycle(ParticleComponent& particle) {
    if (particle.madeBy_ != this)
        return;
    // A second recycle of the same particle must not list it twice: two bursts would share it.
    if (!particle.free_) {
        available_.emplace_back(&particle);
        particle.free_ = true;
    }
    particle.gameObject().SetActive(false);
}

APIARY_REGISTER_COMPONENT(ParticleSystem);

}  // namespace Modules::Game::Particles
