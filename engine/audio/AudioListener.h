#pragma once

#include "engine/core/Component.h"

namespace Engine {

// What hears the game: its volume is the master volume of everything the world plays.
class AudioListener : public Component {
public:
    float volume() const;
    void SetVolume(float volume);

    template <class V>
    void Visit(V& /*v*/) {}
};

}  // namespace Engine
