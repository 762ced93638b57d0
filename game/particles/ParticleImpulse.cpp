#include "game/particles/ParticleImpulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Modules::Game::Particles {
namespace {

// Pauses shorter than this are left out of the flight.
constexpr float kMinPause = 0.01f;

}  // namespace

float ParticleImpulse::timeImpulseRange() const {
    return Engine::Random::Shared().Range(timeImpulse - timeImpulseDeviation,
                                          timeImpulse + timeImpulseDeviation);
}

float ParticleImpulse::timeTargetRange() const {
    return Engine::Random::Shared().Range(timeTarget - timeTargetDeviation, timeTarget + timeTargetDeviation);
}

void ParticleImpulse::Spawn() {
    ParticleComponent::Spawn();
    ApplyImpulse();
}

void ParticleImpulse::Reset() {
    impulse = {};
    impulseDelay = 0;
    target = {};
    targetDelay = 0;
    onComplete = nullptr;
}

void ParticleImpulse::ApplyImpulse() {
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    const Engine::Vec2 scattered = position() + impulse;
    // One timeline for both moves, so the flight to the target starts in the frame the scatter ends.
    Engine::Sequence& flight = tweens.Sequence();
    flight.SetTarget(gameObject());
    if (impulseDelay > kMinPause)
        flight.AppendInterval(impulseDelay);
    flight.Append(tweens.Move(transform(), {scattered.x, scattered.y, 0}, timeImpulseRange())
                      .SetEase(Engine::Ease::InOutCirc));
    if (targetDelay > kMinPause)
        flight.AppendInterval(targetDelay);
    flight.Append(tweens.Move(transform(), {target.x, target.y, 0}, timeTargetRange())
                      .SetEase(Engine::Ease::InOutQuart));
    flight.OnComplete([this] {
        // Held here: the callback lives while it runs even if it sets up another flight.
        const std::function<void()> arrived = std::move(onComplete);
        onComplete = nullptr;
        if (arrived)
            arrived();
        Recycle();
    });
}

APIARY_REGISTER_COMPONENT(ParticleImpulse);

}  // namespace Modules::Game::Particles
