/*
 * Turns a currency reward into a burst of particles that pay it out as they land. The public spawn
 * methods differ only in shape and target and all end in Spawn, which works out the share per
 * particle, launches the burst and gives every particle the same arrival callback. The callbacks
 * of one burst share a small tally, which lets the last arrival settle the remainder.
 */
#include "game/particles/CurrencyParticleSystem.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/particles/Burst.h"
#include "game/particles/DevelopmentBursts.h"

namespace Modules::Game::Particles {

using Currency::DataObjects::CurrencyAmount;

void CurrencyParticleSystem::Awake() {
    currencies_ = Framework::Services::ServiceContainer::Get<Currency::Managers::CurrencyManager>();
}

void CurrencyParticleSystem::Update() {
    const Engine::Input* input = world().FindSystem<Engine::Input>();
    if (input == nullptr)
        return;
    const CurrencyAmount reward{DevelopmentBursts::kCurrencyId, DevelopmentBursts::kCurrencyAmount};
    if (input->GetKeyDown(Engine::Key::P))
        SpawnCircle(DevelopmentBursts::kPosition, DevelopmentBursts::kCircleRadius, DevelopmentBursts::kCount,
                    DevelopmentBursts::kDelay, reward);
    if (input->GetKeyDown(Engine::Key::T))
        SpawnSwarm(DevelopmentBursts::kPosition, DevelopmentBursts::kSwarmRadius, DevelopmentBursts::kCount,
                   DevelopmentBursts::kDelay, reward);
}

void CurrencyParticleSystem::SpawnCircle(Engine::Vec2 position, float radius, int numParticles, float delay,
                                         CurrencyAmount amount) {
    // The icon stays empty here; Spawn fills it in from the currency's definition.
    Spawn({position, FindCurrencyParticleTarget(amount.currencyId), radius, numParticles, delay, true, {}},
          amount);
}

void CurrencyParticleSystem::SpawnSwarm(Engine::Vec2 position, float radius, int numParticles, float delay,
                                        CurrencyAmount amount) {
    SpawnSwarmWithTarget(position, FindCurrencyParticleTarget(amount.currencyId), radius, numParticles, delay,
                         amount);
}

void CurrencyParticleSystem::SpawnSwarmWithTarget(Engine::Vec2 position, Engine::Vec2 target, float radius,
                                                  int numParticles, float delay, CurrencyAmount amount) {
    Spawn({position, target, radius, numParticles, delay, false, {}}, amount);
}

void CurrencyParticleSystem::Spawn(Burst burst, CurrencyAmount amount) {
    // Also keeps the division below from dividing by zero.
    if (burst.count <= 0) {
        Engine::Log::Warning("{0}: a burst of {1} particles carries nothing", gameObject().Path(),
                             burst.count);
        return;
    }
    // For 25 over 10 particles a circle carries 2.5 each. A swarm carries 2 each: nine arrivals
    // credit 18 and the last one credits 7.
    const double even = amount.amount / burst.count;
    // A swarm's particles carry whole units.
    const double share = burst.circle ? even : std::floor(even);
    Currency::Managers::CurrencyManager* currencies = currencies_.Get();
    // Without a definition the burst still flies, only with an empty icon.
    if (currencies != nullptr) {
        if (const auto* definition = currencies->FindCurrencyDefinition(amount.currencyId))
            burst.icon = definition->icon;
    }
    // Every arrival credits one share; the last one credits what the others left, so a share rounded down
    // (or a fraction that does not add up exactly) loses nothing of the reward.
    struct Payout {
        // Particles of this burst that have not arrived yet.
        int inFlight = 0;
        double credited = 0;
    };
    // Shared because each particle holds its own copy of the callback, and the tally must outlive
    // this call.
    auto payout = std::make_shared<Payout>();
    // The manager is captured by itself, so crediting does not go through the pool; the pool is
    // looked up again only to raise the event.
    const auto arrive = [self = Engine::Ref<CurrencyParticleSystem>(this), payout, share, amount,
                         currencies = currencies_] {
        // Counted down before the test, so the last arrival sees zero.
        --payout->inFlight;
        const double credit = payout->inFlight == 0 ? amount.amount - payout->credited : share;
        payout->credited += credit;
        if (auto* manager = currencies.Get())
            manager->Credit(amount.currencyId, credit);
        if (auto* system = self.Get())
            system->onArrive.Raise(Currency::DataObjects::CurrencyAmount{amount.currencyId, credit});
    };
    // Uses the number really launched, not the number asked for. If 8 of 10 particles leave with
    // 1000, seven credit 100 each and the eighth credits 300. The count is set once LaunchBurst
    // returns, so arrivals must come later than that, as they do at the end of a timed flight.
    payout->inFlight = LaunchBurst(
        burst, [this] { return static_cast<IconParticle*>(AllocateParticle<CurrencyParticle>()); }, arrive);
}

APIARY_REGISTER_COMPONENT(CurrencyParticleSystem);

}  // namespace Modules::Game::Particles
