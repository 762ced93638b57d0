#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// Cycles a sprite renderer through a list of frames on the game clock (a bee's wing beat): frame
// floor(t * framesPerSecond) of the time t since the animator was enabled, wrapping round when it loops and
// holding the last frame when it does not. A paused world holds the frame it shows. The renderer's sprite is
// the animator's to set: it is written when the frame changes (or the renderer or the frame list does), not
// on every frame in between.
class SpriteAnimator : public Component {
public:
    std::vector<AssetRef<Sprite>> frames;
    float framesPerSecond = 12;
    ObjectRef<SpriteRenderer> spriteRenderer;
    bool loop = true;

    void OnEnable() override;
    void Update() override;

    // The frame shown at `seconds` after the start; 0 without frames or with a rate that is not positive.
    int FrameAt(double seconds) const;

    template <class V>
    void Visit(V& v) {
        v("frames", frames);
        v("framesPerSecond", framesPerSecond);
        v("spriteRenderer", spriteRenderer);
        v("loop", loop);
    }

private:
    void Show(int frame);
    // The frame of a step (floor of seconds times the rate), for a list with frames.
    int FrameOfStep(double steps) const;
    // Notes how long the frame just shown at `seconds` (step `steps`) stays, and under which settings.
    void Hold(double seconds, double steps);

    // The span of the clock (since the start) over which the shown frame holds, and the settings it was
    // worked out with; any of them changed and the frame is worked out afresh.
    struct Held {
        double from = 0;
        double until = 0;
        float rate = 0;
        bool loop = true;
        std::size_t count = 0;
    };
    Held held_;

    double startTime_ = 0;
    // What the last Show wrote, and where.
    int shown_ = -1;
    const SpriteRenderer* shownOn_ = nullptr;
    const AssetRef<Sprite>* shownFrom_ = nullptr;
};

}  // namespace Engine
