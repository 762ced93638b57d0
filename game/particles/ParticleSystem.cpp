#include "game/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::Particles {

ParticleComponent* ParticleSystem::AllocateParticle() {
    ParticleComponent* particle = nullptr;
    while (particle == nullptr && !available_.empty()) {
        particle = available_.front().Get();  // null when something else destroyed it
        available_.erase(available_.begin());
    }
    if (particle == nullptr)
        particle = Create();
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
        world().Destroy(*object);
        return nullptr;
    }
    particle->particleSystem = this;
    object->SetName(Engine::Format("particle_{0}", allocated_.size()));
    allocated_.emplace_back(particle);
    return particle;
}

void ParticleSystem::Recycle(ParticleComponent& particle) {
    const auto mine = [&particle](const Engine::Ref<ParticleComponent>& ref) {
        return ref.Get() == &particle;
    };
    if (std::none_of(allocated_.begin(), allocated_.end(), mine))
        return;
    // A second recycle of the same particle must not list it twice: two bursts would share it.
    if (std::none_of(available_.begin(), available_.end(), mine))
        available_.emplace_back(&particle);
    particle.gameObject().SetActive(false);
}

APIARY_REGISTER_COMPONENT(ParticleSystem);

}  // namespace Modules::Game::Particles
