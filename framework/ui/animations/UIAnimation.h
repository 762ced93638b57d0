#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Modules::Framework::UI::Animations {

// An entry or exit animation of a popup. The base has nothing to play and completes at once.
class UIAnimation : public Engine::Component {
public:
    virtual void Play(std::function<void()> completion = nullptr) {
        if (completion)
            completion();
    }
};

}  // namespace Modules::Framework::UI::Animations
