#include "framework/legal/LegalOptOutComponent.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Legal {

void LegalOptOutComponent::Awake() {
    settings_ = world().FindObjectOfType<Settings::SettingsManager>();
}

bool LegalOptOutComponent::IsAllowed() {
    // The settings may come later than this component (or again after a reload).
    if (!settings_)
        settings_ = world().FindObjectOfType<Settings::SettingsManager>();
    const Settings::SettingsManager* settings = settings_.Get();
    return settings != nullptr && settings->IsSettingEnabled(settingsKey);
}

APIARY_REGISTER_COMPONENT(LegalOptOutComponent);

}  // namespace Modules::Framework::Legal
