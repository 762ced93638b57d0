#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

// A music source: the clip (content/music/<clip>.ogg) it plays, looped or once. The world has one music
// stream, so a source that starts takes it over from any other; stopping a source that no longer holds it
// leaves the other playing. A source that is disabled or destroyed stops its music.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = true;

    // From the beginning, whether it played before or not.
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnDisable() override;

    template <class V>
    void Visit(V& v) {
        v("clip", clip);
        v("loop", loop);
    }

private:
    std::uint64_t start_ = 0;  // the music start that is this source's; 0: none
};

}  // namespace Engine
