#include "engine/render/SpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Engine {

void SpriteAnimator::OnEnable() {
    startTime_ = world().time().time;
    shown_ = -1;  // enabled again: written afresh
    Show(0);
}

void SpriteAnimator::Update() {
    Show(FrameAt(world().time().time - startTime_));
}

int SpriteAnimator::FrameAt(double seconds) const {
    const auto count = static_cast<long long>(frames.size());
    // A rate that is not a positive number (NaN included) stands still on the first frame.
    if (count == 0 || !(framesPerSecond > 0) || !(seconds > 0))
        return 0;
    const double steps = std::floor(seconds * framesPerSecond);
    if (!loop)
        return static_cast<int>(std::min(steps, static_cast<double>(count - 1)));
    // Whole steps: the remainder in integers where they hold the count exactly (every frame reads this).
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
