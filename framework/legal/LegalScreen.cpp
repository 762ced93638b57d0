/*
 * Registers the consent backdrop as a component; its behaviour is all inherited.
 */
#include "framework/legal/LegalScreen.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::Legal {

APIARY_REGISTER_COMPONENT(LegalScreen);

}  // namespace Modules::Framework::Legal
