/*
 * Registers the languages page as a component; its behaviour comes from TabViewContent.
 */
#include "framework/settings/SettingsListLanguages.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::Settings {

APIARY_REGISTER_COMPONENT(SettingsListLanguages);

}  // namespace Modules::Framework::Settings
