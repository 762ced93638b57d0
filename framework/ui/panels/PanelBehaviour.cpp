/*
 * Registers the two panel components, whose code otherwise lives in their header.
 */
#include "framework/ui/panels/PanelBehaviour.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Panels {

APIARY_REGISTER_COMPONENT(PanelBehaviour);
APIARY_REGISTER_COMPONENT(PanelManager);

}  // namespace Modules::Framework::UI::Panels
