#include "engine/render/SpriteAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

void SpriteAnimator::OnEnable() {
    startTime_ = world().time().time;
    shown_ = -1;  // enabled again: written afresh
    Show(0);
    held_ = {};
}

namespace {

// floor(x) for x >= 0; for the values a clock gives, without a call into the maths library.
double Floor(double x) {
    return x < 9.0e18 ? static_cast<double>(static_cast<long long>(x)) : std::floor(x);
}

}  // namespace

void SpriteAnimator::Update() {
    const double seconds = world().time().time - startTime_;
    // Until the clock reaches the next step, with nothing else changed, the frame is the one shown.
    if (seconds >= held_.from && seconds < held_.until && framesPerSecond == held_.rate &&
        loop == held_.loop && frames.size() == held_.count && frames.data() == shownFrom_ &&
        spriteRenderer.Get() == shownOn_)
        return;
    // The step is worked out once for both the frame and how long it holds.
    const bool moving = !frames.empty() && framesPerSecond > 0 && seconds > 0;
    const double steps = moving ? Floor(seconds * framesPerSecond) : 0;
    Show(moving ? FrameOfStep(steps) : 0);
    Hold(seconds, steps);
}

void SpriteAnimator::Hold(double seconds, double steps) {
    held_ = {seconds, seconds, framesPerSecond, loop, frames.size()};
    if (shown_ < 0 || !(seconds > 0))
        return;  // held for no time: worked out again on the next frame
    if (frames.size() < 2 || !(framesPerSecond > 0) ||
        (!loop && steps >= static_cast<double>(frames.size() - 1))) {
        held_.until = std::numeric_limits<double>::infinity();  // the frame never changes again
        return;
    }
    // A hair before the next step, so rounding can never hold a frame past its time.
    held_.until = (steps + 1) / framesPerSecond * (1 - 1e-9);
}

int SpriteAnimator::FrameAt(double seconds) const {
    // A rate that is not a positive number (NaN included) stands still on the first frame.
    if (frames.empty() || !(framesPerSecond > 0) || !(seconds > 0))
        return 0;
    return FrameOfStep(Floor(seconds * framesPerSecond));
}

int SpriteAnimator::FrameOfStep(double steps) const {
    const auto count = static_cast<long long>(frames.size());
    if (!loop)
        return static_cast<int>(std::min(steps, static_cast<double>(count - 1)));
    // Whole steps: the remainder in integers where they hold the count exactly.
    if (steps < 9.0e18)
        return static_cast<int>(static_cast<long long>(steps) % count);
    return static_cast<int>(std::fmod(steps, static_cast<double>(count)));
}

void SpriteAnimator::Show(int frame) {
    SpriteRenderer* renderer = spriteRenderer.Get();
    if (renderer == nullptr || frames.empty())
        return;
    // Most frames show what the last one did: the reference is copied only when it changes.
    if (frame == shown_ && renderer == shownOn_ && frames.data() == shownFrom_)
        return;
    renderer->sprite = frames[static_cast<std::size_t>(frame)];
    shown_ = frame;
    shownOn_ = renderer;
    shownFrom_ = frames.data();
}

APIARY_REGISTER_COMPONENT(SpriteAnimator);

}  // namespace Engine
