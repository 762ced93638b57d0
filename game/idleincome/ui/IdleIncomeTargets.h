#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/particles/CurrencyParticleSystem.h"

namespace Modules::Game::IdleIncome::UI {

// What the idle-income popup needs of the world map, which sits above it: the map's screen implements it.
class IdleIncomeTargets {
public:
    virtual ~IdleIncomeTargets() = default;
    // The particle system whose swarms fly to the zones on the map (the screen's
    // currencyParticleSystemZones); nullptr when unassigned.
    virtual Particles::CurrencyParticleSystem* ZoneParticleSystem() = 0;
    // Every worker-zone marker on the map with its zone id and its position in the zones particle
    // system's layer coordinates (screen pixels through the map camera); empty when map or camera are
    // missing.
    virtual std::vector<std::pair<std::int32_t, Engine::Vec2>> ZoneMarkerTargets() const = 0;
};

}  // namespace Modules::Game::IdleIncome::UI
