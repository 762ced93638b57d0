#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens, intervals and callbacks that plays as one tween (made by Tweens::Sequence()).
//
//     tw.Sequence()
//         .Append(tw.Move(t, {0, 2, 0}, 0.5f))   // 0.0–0.5
//         .Join(tw.Fade(image, 0, 0.5f))          // 0.0–0.5, alongside the move
//         .AppendInterval(0.25f)                  // 0.5–0.75
//         .AppendCallback([] { ... })             // at 0.75
//         .Append(tw.Scale(t, 2.0f, 0.5f))        // 0.75–1.25
//         .SetLoops(2, LoopType::Yoyo);
//
// Appending takes the tween out of free play: the sequence runs it from then on. Build the sequence in the
// frame it is made; once it has started it cannot change. The timeline is laid out when the sequence starts,
// so the tweens' delays and loops may be set after they were appended. A callback runs every time the
// playhead passes it, backwards in a yoyo loop too. The ease of a sequence (Linear by default) bends the time
// of its whole timeline. Sequences do not nest.
class Sequence final : public Tween {
public:
    Sequence(Tweens& tweens, TweenKey key);
    ~Sequence() override;

    // At the end of the timeline.
    Sequence& Append(Tween& tween);
    // Alongside the step added last: starts where it starts.
    Sequence& Join(Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

    // Tween's set-up, chainable as a sequence.
    Sequence& SetEase(Ease ease);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& SetTarget(const GameObject& target);
    Sequence& SetTarget(const Component& target);

private:
    friend class Tweens;

    enum class Placement { Append, Join, Interval, Callback };
    struct Step {
        Placement placement;
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        TweenTime interval = 0;
        TweenTime start = 0;  // on the timeline
        TweenTime end = 0;
    };

    void MoveTo(TweenTime position, bool play) override;
    void CompleteEndless() override;
    void Prepare() override;
    int KillTarget(const void* key, bool complete) override;
    void Drop(const void* key) override;

    bool Adopt(Tween& tween, Placement placement, const char* what);
    void Layout();
    // Timeline position at `run` microseconds after the delay.
    TweenTime TimelineAt(TweenTime run) const;
    TweenTime PassOf(TweenTime run) const;
    // Moves the timeline from `from` to `to` (either way), in time order, stopping if a callback halts it.
    void Play(TweenTime from, TweenTime to, bool play);

    std::vector<Step> steps_;
    TweenTime timeline_ = -1;  // playhead on the timeline; -1 before its start
};

}  // namespace Engine
