#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/particles/Burst.h"
#include "game/particles/ParticleSystem.h"
#include "game/resources/dataobjects/ResourceAmount.h"

namespace Modules::Game::Resources::Managers {
class ResourceManager;
}

namespace Modules::Game::Particles {

// Resource rewards that fly to their display, one particle per unit, each credited as it arrives.
class ResourceParticleSystem : public ParticleSystem {
public:
    void Awake() override;
    // Development keys (P: a circle, T: a swarm of 10 pollen); a phone has no keyboard.
    void Update() override;

    // Nothing for an amount of 0 or less.
    void SpawnCircle(Engine::Vec2 position, float radius, float delay,
                     Resources::DataObjects::ResourceAmount amount);
    void SpawnSwarm(Engine::Vec2 position, float radius, float delay,
                    Resources::DataObjects::ResourceAmount amount);

    void AddResourceParticleTarget(std::int32_t resourceId, Engine::Vec2 target) {
        targets_.Add(resourceId, target);
    }
    void ClearResourceParticleTargets() { targets_.Clear(); }
    // The origin when none is registered.
    Engine::Vec2 FindResourceParticleTarget(std::int32_t resourceId) const {
        return targets_.Find(resourceId);
    }

    template <class V>
    void Visit(V& v) {
        ParticleSystem::Visit(v);
    }

private:
    void Spawn(Burst burst, std::int32_t resourceId);

    Engine::Ref<Resources::Managers::ResourceManager> resources_;
    ParticleTargets targets_;
};

}  // namespace Modules::Game::Particles
