#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/particles/Burst.h"
#include "game/particles/ParticleSystem.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::Particles {

// Currency rewards that fly to their balance display and are credited as they arrive. Positions are those
// of the layer the pool lives in (the screen overlay for the screens' pools).
class CurrencyParticleSystem : public ParticleSystem {
public:
    void Awake() override;
    // Development keys (P: a circle, T: a swarm of 1000 honey); a phone has no keyboard.
    void Update() override;

    // Every particle carries amount / n; the whole amount reaches the balance, share by share.
    void SpawnCircle(Engine::Vec2 position, float radius, int numParticles, float delay,
                     Currency::DataObjects::CurrencyAmount amount);
    // Every particle carries amount / n rounded down, and the last to arrive brings the rest with it.
    void SpawnSwarm(Engine::Vec2 position, float radius, int numParticles, float delay,
                    Currency::DataObjects::CurrencyAmount amount);
    void SpawnSwarmWithTarget(Engine::Vec2 position, Engine::Vec2 target, float radius, int numParticles,
                              float delay, Currency::DataObjects::CurrencyAmount amount);

    void AddCurrencyParticleTarget(std::int32_t currencyId, Engine::Vec2 target) {
        targets_.Add(currencyId, target);
    }
    void ClearCurrencyParticleTargets() { targets_.Clear(); }
    // The origin when none is registered.
    Engine::Vec2 FindCurrencyParticleTarget(std::int32_t currencyId) const {
        return targets_.Find(currencyId);
    }

    // Raised as each particle's share reaches the balance, right after it is credited (a collection's sound,
    // a ledger of where money came from).
    Engine::Event<Currency::DataObjects::CurrencyAmount> onArrive;

    template <class V>
    void Visit(V& v) {
        ParticleSystem::Visit(v);
    }

private:
    void Spawn(Burst burst, Currency::DataObjects::CurrencyAmount amount);

    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
    ParticleTargets targets_;
};

}  // namespace Modules::Game::Particles
