#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/ObjectRef.h"
#include "framework/ui/animations/UIAnimation.h"

namespace Modules::Framework::UI::Animations {

// A short pump: up to 1.1 over 0.3 s, back to 1 over 0.2 s, then done.
class PumpAnimation : public UIAnimation {
public:
    Engine::ObjectRef<Engine::GameObject> animateTransform;

    void Play(std::function<void()> completion = nullptr) override;

    template <class V>
    void Visit(V& v) {
        v("animateTransform", animateTransform);
    }
};

}  // namespace Modules::Framework::UI::Animations
