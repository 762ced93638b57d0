/*
 * Flies a particle in two legs, a short random drift and then the trip to its target, and returns
 * it to its pool at the end. Position and target must be set before Spawn, which reads both while
 * building the sequence. Reset does nothing for this kind, so a reused particle keeps its old
 * target until it gets a new one.
 */
#include "game/particles/ParticleFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Modules::Game::Particles {
namespace {

constexpr float kWander = 5;  // at most this far on each axis
// Seconds per leg, drawn separately for each, so a flight lasts 1.4 to 1.8 seconds.
constexpr float kMinLeg = 0.7f;
constexpr float kMaxLeg = 0.9f;

}  // namespace

void ParticleFollow::Spawn() {
    ParticleComponent::Spawn();
    Engine::Random& random = Engine::Random::Shared();
    const Engine::Vec2 wander =
        position() + Engine::Vec2{random.Range(-kWander, kWander), random.Range(-kWander, kWander)};
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    tweens.Sequence()
        .SetTarget(gameObject())
        .Append(tweens.Move(transform(), {wander.x, wander.y, 0}, random.Range(kMinLeg, kMaxLeg))
                    .SetEase(Engine::Ease::InOutCirc))
        .Append(tweens.Move(transform(), {target.x, target.y, 0}, random.Range(kMinLeg, kMaxLeg))
                    .SetEase(Engine::Ease::InOutQuart))
        .OnComplete([this] { Recycle(); });
}

APIARY_REGISTER_COMPONENT(ParticleFollow);

}  // namespace Modules::Game::Particles
