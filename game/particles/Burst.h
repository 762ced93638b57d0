#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "game/particles/CurrencyParticle.h"

namespace Modules::Game::Particles {

// How a burst of reward particles leaves its place: particle i of n sets off at 360 / n × i degrees (± 4),
// pushed out by `radius` (a circle) or by a random length within ± `radius` (a swarm, so some go
// backwards); all leave after 0.1 s and each waits i × `delay` more before flying to `target`, so they
// arrive one after the other.
struct Burst {
    Engine::Vec2 position;
    Engine::Vec2 target;
    float radius = 0;
    int count = 0;
    float delay = 0;
    bool circle = true;
    Engine::AssetRef<Engine::Sprite> icon;
};

// Where the bursts of each currency or resource fly: the on-screen position of its display, set or replaced
// by the screen once it is laid out; the origin of the layer for an id without one.
class ParticleTargets {
public:
    void Add(std::int32_t id, Engine::Vec2 target) { targets_[id] = target; }
    void Clear() { targets_.clear(); }
    Engine::Vec2 Find(std::int32_t id) const {
        const auto it = targets_.find(id);
        return it != targets_.end() ? it->second : Engine::Vec2{};
    }

private:
    std::map<std::int32_t, Engine::Vec2> targets_;
};

// Takes `count` particles from `allocate` and sends them off; `onArrival` runs as each arrives. Returns how
// many left (fewer when the pool could not give them all).
int LaunchBurst(const Burst& burst, const std::function<IconParticle*()>& allocate,
                const std::function<void()>& onArrival);

}  // namespace Modules::Game::Particles
