#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/particles/ParticleSystem.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::Particles {

// Floating amounts over the map: display only, nothing is credited.
class CurrencyAmountParticleSystem : public ParticleSystem {
public:
    void Awake() override;

    // A rising, fading amount with the currency's icon at `position`; nothing for a currency without a
    // definition.
    void Spawn(Engine::Vec2 position, Currency::DataObjects::CurrencyAmount amount);

    template <class V>
    void Visit(V& v) {
        ParticleSystem::Visit(v);
    }

private:
    Engine::Ref<Currency::Managers::CurrencyManager> currencies_;
};

}  // namespace Modules::Game::Particles
