#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/particles/CurrencyParticleSystem.h"

namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome {

// A root canvas of its own for a popup's coin pool, so that coins still in flight when the popup closes
// land and pay. It goes once its popup is gone and no coin is in the air (or the pool is gone).
class ParticleLayerKeeper : public Engine::Component {
public:
    Engine::Ref<Particles::CurrencyParticleSystem> pool;
    std::weak_ptr<char> owner;  // the popup's life

    void Update() override;

    // Coins of the pool still on their way.
    static std::size_t InFlight(const Particles::ParticleSystem& pool) {
        return pool.allocatedCount() - pool.availableCount();
    }

    template <class V>
    void Visit(V& /*v*/) {}
};

}  // namespace Modules::Game::IdleIncome::UI::Popups::IdleIncome
