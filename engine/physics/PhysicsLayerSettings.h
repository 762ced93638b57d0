#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {

struct LayerPair {
    int a = 0;
    int b = 0;
    template <class V>
    void Visit(V& v) {
        v("a", a);
        v("b", b);
    }
};

// Authored in a scene: the pairs of collider layers that report no contacts with each other.
class PhysicsLayerSettings : public Component {
public:
    std::vector<LayerPair> ignore;

    void Awake() override;

    template <class V>
    void Visit(V& v) {
        v("ignore", ignore);
    }
};

}  // namespace Engine
