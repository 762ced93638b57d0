#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"

namespace Engine {

// A tappable control: raises onClick when a press on it is released over it, while it is interactable and
// every canvas group above it lets it be. Taps on its children (a label, an icon) count as taps on it.
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;

    // Interactable itself and under no locked canvas group.
    bool IsInteractable() const;

    void OnPointerClick(const PointerEvent& e) override;

    template <class V>
    void Visit(V& v) {
        v("interactable", interactable);
    }
};

}  // namespace Engine
