/*
 * Each update tests the pool first, since InFlight needs a live one, and a living owner keeps this
 * object even while no coin is flying.
 */
#include "game/idleincome/ui/ParticleLayerKeeper.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome {

void ParticleLayerKeeper::Update() {
    const Particles::CurrencyParticleSystem* coins = pool.Get();
    if (coins == nullptr || (owner.expired() && InFlight(*coins) == 0))
        world().Destroy(gameObject());
}

APIARY_REGISTER_COMPONENT(ParticleLayerKeeper);

}  // namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome
