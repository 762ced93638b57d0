#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"
#include "game/ui/particles/CurrencyParticle.h"

namespace Modules::Game::UI::Particles {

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

// Takes `count` particles from `allocate` and sends them off; `onArrival` runs as each arrives. Returns how
// many left (fewer when the pool could not give them all).
int LaunchBurst(const Burst& burst, const std::function<IconParticle*()>& allocate,
                const std::function<void()>& onArrival);

}  // namespace Modules::Game::UI::Particles
