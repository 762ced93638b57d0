#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fadable.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// The world's tweens and delayed calls, run in the timers phase of every frame by the game clock: they stand
// still while the world is paused.
//
//     Tweens& tw = Tweens::Of(world);   // or world.System<Tweens>()
//     tw.Move(transform, {3, 1, 0}, 0.5f).SetEase(Ease::OutBounce).OnComplete([] { ... });
//     tw.Fade(image, 0, 0.25f).SetDelay(1);
//     Ref<Tween> pulse = &tw.Scale(transform, 1.2f, 0.3f).SetLoops(-1, LoopType::Yoyo);
//     tw.Kill(gameObject);               // stops every tween of the object where it stands
//
// A tween made before a frame's timers phase moves in that frame; one made by a tween callback during the
// phase starts in the next frame. Every tween ends with its target: transform tweens with the transform's
// object, fades with the owner they were given, others with what SetTarget named (without one, a float tween
// or delayed call runs until it ends or is killed, so its callback must stay safe that long).
class Tweens final : public WorldSystem {
public:
    explicit Tweens(World& world);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens& Of(World& world) { return world.System<Tweens>(); }

    FramePhase Phase() const override { return FramePhase::Timers; }
    void Step(World& world) override;
    void OnObjectDestroyed(GameObject& object) override;

    // --- transforms (target: the transform's object) ---
    Tween& Move(Transform& transform, Vec3 to, float duration);       // world position
    Tween& LocalMove(Transform& transform, Vec3 to, float duration);  // position in the parent
    Tween& Scale(Transform& transform, Vec3 to, float duration);      // local scale
    Tween& Scale(Transform& transform, float to, float duration);     // uniform local scale
    // Rotation about z in degrees, straight from the start angle to `toDegrees` (720 turns twice).
    Tween& Rotate(Transform& transform, float toDegrees, float duration);  // world rotation
    Tween& LocalRotate(Transform& transform, float toDegrees, float duration);

    // --- alpha (target: `owner`, whose destruction must end the fadable) ---
    Tween& Fade(Fadable& fadable, const GameObject& owner, float to, float duration);
    Tween& Fade(Fadable& fadable, const Component& owner, float to, float duration);
    // A component that is its own fadable.
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, Fadable> Tween& Fade(T& fadable,
                                                                                          float to,
                                                                                          float duration) {
        return Fade(static_cast<Fadable&>(fadable), static_cast<const Component&>(fadable), to, duration);
    }

    // --- values and timers (no target unless SetTarget gives one) ---
    // Hands the value from `from` to `to` to `setter` every frame.
    Tween& Float(float from, float to, float duration, std::function<void(float)> setter);
    // Calls `callback` once `seconds` of game time have passed; with loops, after every loop.
    Tween& DelayedCall(float seconds, std::function<void()> callback);

    // An empty timeline; see Sequence.
    Engine::Sequence& Sequence();

    // --- stopping ---
    // Every tween and sequence step whose target is `target` (exactly that object or component), stopped
    // where it stands or, with `complete`, jumped to its end with its completion callbacks. Tweens made by
    // those callbacks are left running. Returns how many were reached. Safe from inside tween callbacks.
    int Kill(const GameObject& target, bool complete = false);
    int Kill(const Component& target, bool complete = false);
    int Kill(const Transform& target, bool complete = false);  // its object's
    void KillAll(bool complete = false);

    // --- state ---
    bool IsTweening(const GameObject& target) const;
    bool IsTweening(const Component& target) const;
    // Top-level tweens and sequences still running (each sequence counts once).
    int ActiveCount() const;

    // Seconds to tween time: whole microseconds, never negative, at most kMaxTime.
    static TweenTime ToTime(float seconds);
    static constexpr TweenTime kMaxTime = 1'000'000'000LL * 1'000'000LL;  // a billion seconds

private:
    friend class Tween;
    friend class Engine::Sequence;

    Tween& Add(std::unique_ptr<Tween> tween);
    Tween& TransformTween(Transform& transform, Vec3 to, float duration, Vec3 (Transform::*get)() const,
                          void (Transform::*set)(Vec3));
    // Takes a tween out of free play (it is about to join a sequence); null if it is not running free here.
    std::unique_ptr<Tween> Release(Tween& tween);
    int KillKey(const void* key, bool complete);
    bool Reaches(const Tween& tween, const void* key) const;
    void BeginDrive() { ++driveDepth_; }
    void EndDrive();
    void DeferCompletion(Tween& tween) { deferred_.push_back(&tween); }
    void Compact();

    std::vector<std::unique_ptr<Tween>> running_;  // null where one left to join a sequence
    // Kill(complete) calls that came while the tween was busy. Tweens are freed only by Compact, which runs
    // after this list has been worked off, so these pointers are sound.
    std::vector<Tween*> deferred_;
    int driveDepth_ = 0;
    bool draining_ = false;
    bool stepping_ = false;
};

}  // namespace Engine
