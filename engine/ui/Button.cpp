/*
 * Turns a click into onClick, unless the button's own flag or an enabled canvas group on or above
 * it forbids it.
 */
#include "engine/ui/Button.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractable(gameObject());
}

void Button::OnPointerClick(const PointerEvent& /*e*/) {
    if (IsInteractable())
        onClick.Raise();
}

}  // namespace Engine
