/*
 * Runs one animation along a playhead: MoveTo takes a time in microseconds, Progress turns it into
 * a loop and an eased fraction, and Apply shows the result. Loop ends and the overall end call
 * back when the playhead crosses them. Kill with completion jumps to the end, at once or, while a
 * playhead is on the stack, after that has returned. Callbacks may kill the tween, so the playing
 * code checks Halted() after each loop end.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Engine {

Tween::Tween(Tweens& tweens, TweenTime duration, Ease ease)
    : tweens_(tweens), duration_(duration), ease_(ease) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = Tweens::ToTime(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const GameObject& target) {
    targetKey_ = &target;
    targetLife_ = target.LifeToken();
    hasTarget_ = true;
    return *this;
}

Tween& Tween::SetTarget(const Component& target) {
    targetKey_ = &target;
    targetLife_ = target.LifeToken();
    hasTarget_ = true;
    return *this;
}

void Tween::SetSubject(const GameObject& subject) {
    subjectKey_ = &subject;
    subjectLife_ = subject.LifeToken();
    hasSubject_ = true;
}

void Tween::SetSubject(const Component& subject) {
    subjectKey_ = &subject;
    subjectLife_ = subject.LifeToken();
    hasSubject_ = true;
}

void Tween::Drop(const void* key) {
    if ((hasTarget_ && targetKey_ == key) || (hasSubject_ && subjectKey_ == key))
        Stop();
}

bool Tween::active() const {
    const bool running =
        state_ == State::Running || state_ == State::CompletePending || state_ == State::Completing;
    return running && !TargetLost();
}

float Tween::duration() const {
    return static_cast<float>(static_cast<double>(duration_) / 1e6);
}
float Tween::delay() const {
    return static_cast<float>(static_cast<double>(delay_) / 1e6);
}

// With a 0.5 s delay and 3 loops of 1 s this is 3,500,000. The limit is tested by division, since
// multiplying first could overflow.
TweenTime Tween::Length() const {
    if (duration_ <= 0)
        return delay_;
    const TweenTime loops = Endless() ? 1 : loops_;
    return delay_ + (loops > Tweens::kMaxTime / duration_ ? Tweens::kMaxTime : duration_ * loops);
}

float Tween::Progress(TweenTime run) const {
    if (duration_ <= 0)
        return EaseValue(ease_, 1);
    TweenTime loop = 0;
    TweenTime within = 0;
    // At the very end the remainder would be 0, the start of a loop that is not played. Two yoyo
    // loops of 1 s at 2,000,000 give loop 1 and u = 1, mirrored to 0: back on the start value.
    if (!Endless() && run >= Length() - delay_) {
        loop = loops_ - 1;
        within = duration_;
    } else {
        loop = run / duration_;
        within = run % duration_;
    }
    double u = static_cast<double>(within) / static_cast<double>(duration_);
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1)
        u = 1 - u;
    return EaseValue(ease_, static_cast<float>(u));
}

// A pending or running completion does not count, so the playhead on the stack still finishes its
// move.
bool Tween::Halted() const {
    for (const Tween* t = this; t != nullptr; t = t->parent_) {
        if (t->state_ == State::Killed || t->state_ == State::Finished)
            return true;
    }
    return false;
}

// driving_ rises only on the tween that Drive was called on. A sequence moves its steps directly,
// so a step has to look at its parent too.
bool Tween::Busy() const {
    for (const Tween* t = this; t != nullptr; t = t->parent_) {
        if (t->driving_ > 0)
            return true;
    }
    return false;
}

// A weak_ptr that was never set is expired as well, so the flags tell a missing target from a
// destroyed one.
bool Tween::TargetLost() const {
    return (hasTarget_ && targetLife_.expired()) || (hasSubject_ && subjectLife_.expired());
}

bool Tween::Targets(const void* key) const {
    return hasTarget_ && targetKey_ == key;
}

void Tween::Stop() {
    state_ = State::Killed;
    life_.End();
}

// The state changes before the callback runs, so a Kill from inside it finds a top-level tween
// inactive and does nothing.
void Tween::ReachEnd() {
    // A tween inside a sequence reaches its end on every loop of the sequence and stays with it.
    if (parent_ == nullptr || state_ == State::Completing) {
        state_ = State::Finished;
        life_.End();
    }
    if (onComplete_) {
        const auto callback = onComplete_;  // the callback may replace itself
        callback();
    }
}

void Tween::Drive(const std::function<void()>& run) {
    tweens_.BeginDrive();
    ++driving_;
    run();
    --driving_;
    // Comes last, as it may run deferred completions, this tween's own among them.
    tweens_.EndDrive();
}

void Tween::Kill(bool complete) {
    if (!active())
        return;
    // A plain kill also cancels a pending completion: EndDrive skips a tween that is no longer
    // CompletePending.
    if (!complete) {
        Stop();
        return;
    }
    if (state_ != State::Running)
        return;  // already on its way to the end
    if (Busy()) {
        // Completing now would re-enter the very playhead that called us; finish once it has returned.
        state_ = State::CompletePending;
        tweens_.DeferCompletion(*this);
        return;
    }
    RunCompletion();
}

void Tween::RunCompletion() {
    if (TargetLost()) {
        Stop();  // nothing left to complete
        return;
    }
    // This state makes ReachEnd finish the tween even inside a sequence, where reaching the end
    // would otherwise leave it running.
    state_ = State::Completing;
    Prepare();
    Drive([this] {
        if (Endless()) {
            CompleteEndless();
        } else {
            MoveTo(Length(), true);
        }
    });
    // Already at its end (inside a looping sequence): nothing was crossed, but it stops all the same.
    if (state_ == State::Completing)
        Stop();
}

void Tween::CompleteEndless() {
    if (TargetLost()) {
        Stop();
        return;
    }
    if (!captured_) {
        captured_ = true;
        Capture();
    }
    Apply(EaseValue(ease_, 1));
    OnLoopEnd();
    if (Halted())
        return;
    ReachEnd();
}

void Tween::MoveTo(TweenTime position, bool play) {
    if (TargetLost()) {
        Stop();
        return;
    }
    const TweenTime old = position_;
    position_ = position;
    if (position < delay_) {
        // Rewound (by a sequence) to before its start: show the start value again.
        if (captured_ && old >= delay_)
            Apply(EaseValue(ease_, 0));
        return;
    }
    // Read once and kept: later loops and rewinds go back to this same start value.
    if (!captured_) {
        captured_ = true;
        Capture();
    }
    const TweenTime run = position - delay_;
    Apply(Progress(run));
    // Backward moves only show the value; loop ends and completion are reported forwards only.
    if (!play || position <= old)
        return;

    const TweenTime oldRun = old - delay_;
    if (duration_ > 0) {
        // Loop ends passed on the way: the first one after the old position up to the current one.
        TweenTime first = oldRun < 0 ? 1 : oldRun / duration_ + 1;
        // With loops of 100,000, no delay and at least 5 loops, a move from 250,000 to 510,000
        // gives first = 3 and last = 5: one call each for the ends at 300,000, 400,000 and
        // 500,000.
        TweenTime last = run / duration_;
        if (!Endless())
            last = std::min<TweenTime>(last, loops_);
        for (TweenTime k = first; k <= last; ++k) {
            OnLoopEnd();
            if (Halted())
                return;
        }
    } else if (oldRun < 0) {
        OnLoopEnd();
        if (Halted())
            return;
    }
    // Only crossing the end counts, so a sequence that moves on past a finished step does not
    // complete it again.
    if (!Endless() && old < Length() && position >= Length())
        ReachEnd();
}

int Tween::KillTarget(const void* key, bool complete) {
    if (!active() || !Targets(key))
        return 0;
    if (TargetLost()) {
        Stop();  // an old tween of a destroyed object that happened to live at the same address
        return 0;
    }
    Kill(complete);
    return 1;
}

}  // namespace Engine
