/*
 * Basic moves of a pooled particle: placing it in its layer, activating it and handing it back.
 * Recycle leaves the work to the pool, which lists the particle as free and deactivates it.
 */
#include "game/particles/ParticleComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "game/particles/ParticleSystem.h"

namespace Modules::Game::Particles {

Engine::Vec2 ParticleComponent::position() const {
    const Engine::Vec3 p = transform().position();
    return {p.x, p.y};
}

void ParticleComponent::SetPosition(Engine::Vec2 position) {
    const Engine::Vec3 p = transform().position();
    transform().SetPosition({position.x, position.y, p.z});
}

// Kinds that fly call this first and then start their movement.
void ParticleComponent::Spawn() {
    gameObject().SetActive(true);
}

void ParticleComponent::Recycle() {
    if (ParticleSystem* pool = particleSystem.Get())
        pool->Recycle(*this);
}

APIARY_REGISTER_COMPONENT(ParticleComponent);

}  // namespace Modules::Game::Particles
