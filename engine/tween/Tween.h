#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Component;
class GameObject;
class Sequence;
class Tweens;

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // every second loop plays backwards
};

// Tween time is counted in whole microseconds, so that frame times add up exactly and a tween lands on its
// end in the frame where its duration is reached, not one frame later because of float rounding.
using TweenTime = std::int64_t;

// Handed out by Tweens so that only it can make tweens.
class TweenKey {
    friend class Tweens;
    TweenKey() = default;
};

// One animation run by the game clock: a value moving to its end over a duration (made by Tweens::Move,
// Fade, Float, DelayedCall…), or a timeline of them (Sequence).
//
// Tweens owns every tween. The Tween& its factories return is for setting the tween up in the same statement;
// to refer to it later keep a Ref<Tween>, which turns null once the tween has finished or was killed.
//
// A tween takes its start value when it starts (after its delay), not when it is made. It stops silently as
// soon as its target (the object or component it belongs to) is destroyed.
class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- set-up ---
    Tween& SetEase(Ease ease);
    // Waits this long (game time) before starting; inside a sequence, after its place on the timeline.
    Tween& SetDelay(float seconds);
    // Plays `loops` times in all (0 and 1: once; -1 or below: endless). Loops follow one another without a
    // gap. An endless tween never completes by itself; inside a sequence it plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once when the tween reaches its end (inside a looping sequence: every time it does).
    Tween& OnComplete(std::function<void()> callback);
    // Ties the tween to an object or component: it stops silently when that is destroyed, and
    // Tweens::Kill(target) reaches it. Tweens of a transform or a fade are tied to their object from the
    // start.
    Tween& SetTarget(const GameObject& target);
    Tween& SetTarget(const Component& target);

    // Stops the tween where it stands (no callbacks), or with `complete` jumps it to its end value (the end
    // of its last loop; an endless one to the end of a forward play) and runs its completion callbacks. Safe
    // from inside any tween callback: a tween that is busy running completes as soon as the current call is
    // over. A tween inside a sequence stops alone and the sequence plays on.
    void Kill(bool complete = false);

    // --- state ---
    // Neither finished nor killed, and its target still there (a tween still waiting out its delay is
    // active).
    bool active() const;
    float duration() const;  // one loop, seconds; of a sequence: its timeline
    float delay() const;
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }

    std::weak_ptr<char> LifeToken() const { return life_.Token(); }

protected:
    Tween(Tweens& tweens, TweenTime duration, Ease ease);

    // Called once when the tween starts: read the start value.
    virtual void Capture() {}
    // Shows the value at eased progress `k` (0 start, 1 end).
    virtual void Apply(float /*k*/) {}
    // Each loop the tween plays to its end (delayed calls call back here).
    virtual void OnLoopEnd() {}

    // Moves the playhead to `position` (time since the tween was started, delay included; below zero: before
    // the start). With `play` the callbacks on the way run; without, the tween only jumps there.
    virtual void MoveTo(TweenTime position, bool play);
    // Completion of an endless tween: its end value and its callbacks.
    virtual void CompleteEndless();
    // Before a jump to the end: settle whatever Length() depends on.
    virtual void Prepare() {}
    // Stops (or completes) what targets `key`; returns how many tweens that reached.
    virtual int KillTarget(const void* key, bool complete);
    virtual bool Targets(const void* key) const;

    // Sets the thing the tween writes into (a transform's object, a fade's owner): a tween never touches it
    // after its life ended, whatever target it was given.
    void SetSubject(const GameObject& subject);
    void SetSubject(const Component& subject);
    // Stops silently if `key` is the target or the subject (it is being destroyed).
    virtual void Drop(const void* key);

    bool Endless() const { return loops_ < 0; }
    // Delay plus every loop; meaningless for an endless tween.
    TweenTime Length() const;
    // Eased progress `run` microseconds after the delay.
    float Progress(TweenTime run) const;
    // True once this tween or the sequence holding it was killed or finished: stop at once.
    bool Halted() const;
    bool Busy() const;
    bool TargetLost() const;
    void Stop();
    void ReachEnd();
    void RunCompletion();
    void Drive(const std::function<void()>& run);

    Tweens& tweens_;
    TweenTime duration_;
    TweenTime delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    TweenTime position_ = -1;  // where the playhead is; -1 before anything ran
    bool captured_ = false;    // started: the start value was read

private:
    friend class Tweens;
    friend class Sequence;

    enum class State { Running, CompletePending, Completing, Finished, Killed };

    Sequence* parent_ = nullptr;
    std::function<void()> onComplete_;
    const void* targetKey_ = nullptr;
    std::weak_ptr<char> targetLife_;
    const void* subjectKey_ = nullptr;
    std::weak_ptr<char> subjectLife_;
    bool hasTarget_ = false;
    bool hasSubject_ = false;
    State state_ = State::Running;
    int driving_ = 0;        // MoveTo calls of this tween on the stack
    TweenTime elapsed_ = 0;  // time the system advanced a top-level tween by
    Lifetime life_;
};

}  // namespace Engine
