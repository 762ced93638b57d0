#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"

namespace Modules::Framework::UI {

// Makes a plain object tappable: every click or tap on it, or on anything below it that takes no taps of
// its own, raises onClick.
class ClickAction : public Engine::Component, public Engine::PointerHandler {
public:
    Engine::Event<> onClick;

    void OnPointerClick(const Engine::PointerEvent& e) override;
};

}  // namespace Modules::Framework::UI
