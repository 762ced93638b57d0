/*
 * Shows a single floating amount with its currency's icon. Spawn looks up the currency, takes a
 * particle from the inherited pool, fills it in and starts it; no balance is touched.
 */
#include "game/particles/CurrencyAmountParticleSystem.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/particles/ParticleNumber.h"

namespace Modules::Game::Particles {

void CurrencyAmountParticleSystem::Awake() {
    currencies_ = Framework::Services::ServiceContainer::Get<Currency::Managers::CurrencyManager>();
}

void CurrencyAmountParticleSystem::Spawn(Engine::Vec2 position,
                                         Currency::DataObjects::CurrencyAmount amount) {
    const Currency::Managers::CurrencyManager* currencies = currencies_.Get();
    const auto* definition =
        currencies != nullptr ? currencies->FindCurrencyDefinition(amount.currencyId) : nullptr;
    // Checked before a particle is allocated, so an unknown currency takes nothing from the pool.
    if (definition == nullptr)
        return;
    auto* particle = AllocateParticle<CurrencyAmountParticle>();
    if (particle == nullptr)
        return;
    // Place, icon and text are replaced before Spawn activates the particle and starts its fade,
    // so a reused one never shows its previous amount.
    particle->SetPosition(position);
    particle->SetIcon(definition->icon);
    particle->SetAmount(amount.amount);
    particle->Spawn();
}

APIARY_REGISTER_COMPONENT(CurrencyAmountParticleSystem);

}  // namespace Modules::Game::Particles
