/*
 * Turns a resource reward into a burst of flying icons. Both spawn methods look up the target
 * registered for the resource, pack a Burst that differs only in one flag, and pass it to a shared
 * step that adds the icon and launches it. Nothing is credited at launch: a callback books one
 * unit per call, so a reward of 10 reaches the balance as ten separate credits.
 */
#include "game/particles/ResourceParticleSystem.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "framework/services/ServiceContainer.h"
#include "game/particles/Burst.h"
#include "game/particles/DevelopmentBursts.h"
#include "game/resources/managers/ResourceManager.h"

namespace Modules::Game::Particles {

using Resources::DataObjects::ResourceAmount;

void ResourceParticleSystem::Awake() {
    resources_ = Framework::Services::ServiceContainer::Get<Resources::Managers::ResourceManager>();
}

void ResourceParticleSystem::Update() {
    const Engine::Input* input = world().FindSystem<Engine::Input>();
    if (input == nullptr)
        return;
    const ResourceAmount reward{DevelopmentBursts::kResourceId, DevelopmentBursts::kCount};
    if (input->GetKeyDown(Engine::Key::P))
        SpawnCircle(DevelopmentBursts::kPosition, DevelopmentBursts::kCircleRadius, DevelopmentBursts::kDelay,
                    reward);
    if (input->GetKeyDown(Engine::Key::T))
        SpawnSwarm(DevelopmentBursts::kPosition, DevelopmentBursts::kSwarmRadius, DevelopmentBursts::kDelay,
                   reward);
}

void ResourceParticleSystem::SpawnCircle(Engine::Vec2 position, float radius, float delay,
                                         ResourceAmount amount) {
    Spawn({position, FindResourceParticleTarget(amount.resourceId), radius, amount.amount, delay, true, {}},
          amount.resourceId);
}

void ResourceParticleSystem::SpawnSwarm(Engine::Vec2 position, float radius, float delay,
                                        ResourceAmount amount) {
    Spawn({position, FindResourceParticleTarget(amount.resourceId), radius, amount.amount, delay, false, {}},
          amount.resourceId);
}

void ResourceParticleSystem::Spawn(Burst burst, std::int32_t resourceId) {
    if (burst.count <= 0)
        return;
    // The icon is optional: without a manager or a definition for the id, the burst still
    // launches, with the icon field left as the caller built it.
    if (const auto* resources = resources_.Get()) {
        if (const auto* definition = resources->FindResourceDefinition(resourceId))
            burst.icon = definition->icon;
    }
    // The crediting callback captures the id and its own copy of the Ref instead of this, and
    // tests the Ref on each call: if it yields no manager by then, that unit is not credited.
    LaunchBurst(
        burst, [this] { return static_cast<IconParticle*>(AllocateParticle<ResourceParticle>()); },
        [resourceId, resources = resources_] {
            if (auto* manager = resources.Get())
                manager->Credit(resourceId, 1);
        });
}

APIARY_REGISTER_COMPONENT(ResourceParticleSystem);

}  // namespace Modules::Game::Particles
