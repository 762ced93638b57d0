#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "engine/data/Sprite.h"

// A cloud drifting over the world map from the left edge to the right, where it vanishes; each one is drawn
// a little larger or smaller than the last and with one of its pictures.
class WorldMapCloud : public Engine::Component {
public:
    static constexpr float kTargetX = 30;

    std::vector<Engine::AssetRef<Engine::Sprite>> cloudSprites;

    void Start() override;

    template <class V>
    void Visit(V& v) {
        v("cloudSprites", cloudSprites);
    }
};
