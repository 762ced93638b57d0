/*
 * Passes each pointer click the component receives on to the onClick listeners, ignoring its
 * position.
 */
#include "framework/ui/ClickAction.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI {

void ClickAction::OnPointerClick(const Engine::PointerEvent& /*e*/) {
    onClick.Raise();
}

APIARY_REGISTER_COMPONENT(ClickAction);

}  // namespace Modules::Framework::UI
