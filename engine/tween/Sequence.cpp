/*
 * Lays tweens, gaps and callbacks out on one timeline and plays them as a single tween. Set-up
 * calls add steps and recompute their times; the first move past the delay lays them out once more
 * and closes the sequence to changes. From then on MoveTo turns elapsed time into loop passes, and
 * Play moves the timeline between two points, giving each tween it touches a position relative to
 * that tween's own start. User callbacks run in the middle of this, so Play checks Halted() after
 * each step.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Engine {

Sequence::Sequence(Tweens& tweens, TweenKey /*key*/) : Tween(tweens, 0, Ease::Linear) {}

Sequence::~Sequence() = default;

// Takes ownership of `tween` from Tweens and adds it as a step. The checks come before Release, so
// a refused tween stays where it was; `what` only names the caller in the log.
bool Sequence::Adopt(Tween& tween, Placement placement, const char* what) {
    const char* refusal = nullptr;
    if (captured_) {
        refusal = "the sequence has already started";
    } else if (!active()) {
        refusal = "the sequence has ended";
    } else if (&tween == this) {
        refusal = "a sequence cannot hold itself";
    } else if (dynamic_cast<Sequence*>(&tween) != nullptr) {
        refusal = "sequences do not nest";
    } else if (!tween.active() || tween.parent_ != nullptr || tween.position_ >= 0) {
        refusal = "only a fresh tween that is not part of a sequence can join one";
    }
    if (refusal != nullptr) {
        Log::Warning("Tweens: {0} refused: {1}", what, refusal);
        return false;
    }
    std::unique_ptr<Tween> owned = tweens_.Release(tween);
    if (!owned) {
        Log::Warning("Tweens: {0} refused: the tween is not one of this world's", what);
        return false;
    }
    // An endless tween never completes and, when restarting, shows its start value as soon as its
    // duration is reached. One pass gives the step a real end.
    if (owned->Endless())
        owned->loops_ = 1;
    owned->parent_ = this;
    steps_.push_back(Step{placement, std::move(owned), {}, 0, 0, 0});
    Layout();
    return true;
}

Sequence& Sequence::Append(Tween& tween) {
    Adopt(tween, Placement::Append, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Adopt(tween, Placement::Join, "Join");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (captured_) {
        Log::Warning("Tweens: AppendInterval refused: the sequence has already started");
        return *this;
    }
    steps_.push_back(Step{Placement::Interval, nullptr, {}, Tweens::ToTime(seconds), 0, 0});
    Layout();
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (captured_) {
        Log::Warning("Tweens: AppendCallback refused: the sequence has already started");
        return *this;
    }
    steps_.push_back(Step{Placement::Callback, nullptr, std::move(callback), 0, 0, 0});
    Layout();
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}
Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}
Sequence& Sequence::SetTarget(const GameObject& target) {
    Tween::SetTarget(target);
    return *this;
}
Sequence& Sequence::SetTarget(const Component& target) {
    Tween::SetTarget(target);
    return *this;
}

// Walks the steps once, with `end` as the furthest end so far. Append A (1 s), Append B (0.5 s),
// Join C (2 s): A takes 0–1 s, B 1–1.5 s, C 1–3 s, and the next Append starts at 3 s, after C.
void Sequence::Layout() {
    TweenTime end = 0;        // of the whole timeline so far
    TweenTime lastStart = 0;  // where a Join goes
    for (Step& s : steps_) {
        switch (s.placement) {
            case Placement::Append:
                s.start = end;
                break;
            case Placement::Join:
                s.start = lastStart;
                break;
            case Placement::Interval:
                s.start = end;
                s.end = end + s.interval;
                break;
            case Placement::Callback:
                s.start = end;
                s.end = end;
                break;
        }
        // Length() counts the tween's own delay and loops, so both take up room on the timeline.
        if (s.tween)
            s.end = s.start + s.tween->Length();
        lastStart = s.start;
        end = std::max(end, s.end);
    }
    // Every start is the latest start so far, so the steps stay in time order.
    duration_ = end;
}

// Index of the loop pass at `run`, from 0. The very end belongs to the last pass: with a 1 s
// timeline and 2 loops, 2,000,000 gives 1, where plain division gives 2. Callers must rule out a
// zero duration_ first.
TweenTime Sequence::PassOf(TweenTime run) const {
    if (!Endless() && run >= Length() - delay_)
        return loops_ - 1;
    return run / duration_;
}

TweenTime Sequence::TimelineAt(TweenTime run) const {
    const TweenTime pass = PassOf(run);
    const TweenTime within = std::min(run - pass * duration_, duration_);
    // In a 1 s yoyo, run = 1,250,000 is pass 1, 250,000 in, so the playhead is at 750,000.
    const bool backward = loopType_ == LoopType::Yoyo && pass % 2 == 1;
    if (ease_ == Ease::Linear)
        return backward ? duration_ - within : within;
    // Mirroring comes before the ease, so a backward pass retraces the forward one: OutQuad at
    // 750,000 of 1,000,000 gives 937,500 in both directions.
    double u = static_cast<double>(within) / static_cast<double>(duration_);
    if (backward)
        u = 1 - u;
    return std::llround(static_cast<double>(EaseValue(ease_, static_cast<float>(u))) *
                        static_cast<double>(duration_));
}

// A callback exactly at `from` is left out and one at `to` is run, so a callback at the turning
// point of a yoyo does not run again on the way back. Callers pass timeline_ as `from`; it is a
// copy, so the assignment below leaves it intact.
void Sequence::Play(TweenTime from, TweenTime to, bool play) {
    timeline_ = to;
    if (to >= from) {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            Step& s = steps_[i];
            if (s.start > to)
                break;
            if (s.end < from)
                continue;
            if (s.callback) {
                if (play && from < s.start) {
                    const auto callback = s.callback;
                    callback();
                }
            } else if (s.tween && s.tween->active()) {
                s.tween->MoveTo(to - s.start, play);
            }
            if (Halted())
                return;
        }
    } else {
        // Backwards the earlier steps go last, so that they win where several touch the same value.
        for (std::size_t i = steps_.size(); i-- > 0;) {
            Step& s = steps_[i];
            if (s.start > from || s.end < to)
                continue;
            if (s.callback) {
                if (play && s.start < from) {
                    const auto callback = s.callback;
                    callback();
                }
            } else if (s.tween && s.tween->active()) {
                s.tween->MoveTo(to - s.start, play);
            }
            if (Halted())
                return;
        }
    }
}

// A long frame plays through every pass it spans: a 1 s timeline with 3 restarting loops and no
// delay, moved from 900,000 to 2,100,000, finishes pass 0, rewinds, plays pass 1 in full, rewinds,
// and stops at 100,000 of pass 2.
void Sequence::MoveTo(TweenTime position, bool play) {
    if (TargetLost()) {
        Stop();
        return;
    }
    const TweenTime old = position_;
    if (position <= old)
        return;  // a sequence only plays forwards
    position_ = position;
    if (position < delay_)
        return;
    Prepare();
    // From here on new steps are refused, so a callback cannot change steps_ while Play walks it.
    captured_ = true;
    const TweenTime run = position - delay_;
    if (duration_ <= 0) {
        // Only callbacks: everything happens at once, loops or not.
        Play(timeline_, 0, play);
        if (Halted())
            return;
        if (play && old < delay_)
            ReachEnd();
        return;
    }
    const TweenTime oldRun = old - delay_;
    const TweenTime firstPass = oldRun < 0 ? 0 : PassOf(oldRun);
    const TweenTime lastPass = PassOf(run);
    for (TweenTime pass = firstPass; pass <= lastPass; ++pass) {
        const bool backward = loopType_ == LoopType::Yoyo && pass % 2 == 1;
        Play(timeline_, pass < lastPass ? (backward ? 0 : duration_) : TimelineAt(run), play);
        if (Halted())
            return;
        if (pass < lastPass && loopType_ == LoopType::Restart) {
            Play(timeline_, -1, false);  // back to before the start, to play it again
            if (Halted())
                return;
        }
    }
    if (play && !Endless() && old < Length() && position >= Length())
        ReachEnd();
}

void Sequence::CompleteEndless() {
    if (TargetLost()) {
        Stop();
        return;
    }
    Prepare();
    captured_ = true;
    const TweenTime run = position_ - delay_;
    // While the delay lasts `run` is negative and there is no backward pass to finish; Play then
    // covers the whole timeline.
    const bool backward =
        duration_ > 0 && run >= 0 && loopType_ == LoopType::Yoyo && (run / duration_) % 2 == 1;
    // Play out the current loop, then show the end of a forward play.
    Play(timeline_, backward ? 0 : duration_, true);
    if (Halted())
        return;
    if (backward) {
        Play(timeline_, duration_, false);
        if (Halted())
            return;
    }
    ReachEnd();
}

void Sequence::Prepare() {
    if (!captured_)
        Layout();  // the steps' own timing may have changed since they were appended
}

void Sequence::Drop(const void* key) {
    Tween::Drop(key);
    for (Step& s : steps_) {
        if (s.tween)
            s.tween->Drop(key);
    }
}

// A sequence tied to `key` goes as a whole and counts as one; otherwise the matching tweens in it
// are stopped singly and the rest plays on.
int Sequence::KillTarget(const void* key, bool complete) {
    if (!active())
        return 0;
    if (Targets(key))
        return Tween::KillTarget(key, complete);
    int count = 0;
    // Indexed because a completion callback may append to a sequence that has not started, which
    // can move steps_ in memory.
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        if (Tween* t = steps_[i].tween.get())
            count += t->KillTarget(key, complete);
    }
    return count;
}

}  // namespace Engine
