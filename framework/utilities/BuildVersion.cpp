/*
 * Fills the label once, on waking, and registers the component so that templates can name it as a
 * type.
 */
#include "framework/utilities/BuildVersion.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::Utilities {

void BuildVersion::Awake() {
    if (Engine::Text* label = textVersion.Get()) label->text = "v" + buildVersion + " b" + buildNumber;
}

APIARY_REGISTER_COMPONENT(BuildVersion);

}  // namespace Modules::Framework::Utilities
