#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/particles/ParticleComponent.h"

namespace Modules::Game::Particles {

// A particle that is pushed out from where it appears, then flies to a target and calls back on arrival.
class ParticleImpulse : public ParticleComponent {
public:
    // Authored timing, seconds: each flight draws its two durations within ± the deviation.
    float timeTarget = 0.8f;
    float timeTargetDeviation = 0.1f;
    float timeImpulse = 0.8f;
    float timeImpulseDeviation = 0.1f;

    // This flight's set-up; cleared each time the pool hands the particle out.
    Engine::Vec2 impulse;    // offset of the scatter move
    float impulseDelay = 0;  // before the scatter move
    Engine::Vec2 target;     // where the flight ends
    float targetDelay = 0;   // between the scatter move and the flight to the target
    std::function<void()> onComplete;

    float timeImpulseRange() const;
    float timeTargetRange() const;

    // Activates the particle and starts its flight: the pause, the scatter, the second pause, the flight to
    // the target; on arrival onComplete runs and the particle goes back to its pool.
    void Spawn() override;
    void Reset() override;

    template <class V>
    void Visit(V& v) {
        v("timeTarget", timeTarget);
        v("timeTargetDeviation", timeTargetDeviation);
        v("timeImpulse", timeImpulse);
        v("timeImpulseDeviation", timeImpulseDeviation);
    }

private:
    void ApplyImpulse();
};

}  // namespace Modules::Game::Particles
