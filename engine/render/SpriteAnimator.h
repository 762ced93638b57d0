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

    double startTime_ = 0;
    // What the last Show wrote, and where.
    int shown_ = -1;
    const SpriteRenderer* shownOn_ = nullptr;
    const AssetRef<Sprite>* shownFrom_ = nullptr;
};

}  // namespace Engine
