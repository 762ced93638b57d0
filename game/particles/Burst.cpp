/*
 * Sends off one burst of icon particles. Each particle is taken from the caller's allocator, given
 * its scatter, delays, target, icon and arrival callback, and then spawned. Everything is set
 * before Spawn because the flight is built there from these values.
 */
#include "game/particles/Burst.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace Modules::Game::Particles {
namespace {

constexpr float kAngleJitter = 4;      // degrees either way
constexpr float kImpulseDelay = 0.1f;  // seconds before the scatter

}  // namespace

int LaunchBurst(const Burst& burst, const std::function<IconParticle*()>& allocate,
                const std::function<void()>& onArrival) {
    Engine::Random& random = Engine::Random::Shared();
    int launched = 0;
    for (int i = 0; i < burst.count; ++i) {
        IconParticle* particle = allocate();
        // A missing particle leaves a gap: the others keep the angle and delay of their own index.
        if (particle == nullptr)
            continue;
        // With 10 particles, number 3 leaves at 36 × 3 = 108 degrees, give or take 4.
        const float degrees = 360.0f / static_cast<float>(burst.count) * static_cast<float>(i) +
                              random.Range(-kAngleJitter, kAngleJitter);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        // A negative length turns the direction round: -50 at 90 degrees lands where 50 at 270
        // would.
        const float length = burst.circle ? burst.radius : random.Range(-burst.radius, burst.radius);
        particle->SetPosition(burst.position);
        particle->impulse = Engine::Vec2{std::cos(radians), std::sin(radians)} * length;
        particle->impulseDelay = kImpulseDelay;
        particle->target = burst.target;
        particle->targetDelay = static_cast<float>(i) * burst.delay;
        particle->SetIcon(burst.icon);
        particle->onComplete = onArrival;
        particle->Spawn();
        ++launched;
    }
    return launched;
}

}  // namespace Modules::Game::Particles
