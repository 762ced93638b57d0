#include "framework/settings/SettingsButton.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"

namespace Modules::Framework::Settings {

void SettingsButton::Awake() {
    StateButton::Awake();
    onClick.Add([this] { ShowSettings(); }, this);
}

void SettingsButton::ShowSettings() {
    // Looked up at the tap (the container caches it), so a button made before the popup manager still works.
    if (auto* popups = Services::ServiceContainer::Get<UI::Popups::PopupManager>())
        popups->Show(kPopupId);
}

APIARY_REGISTER_COMPONENT(SettingsButton);

}  // namespace Modules::Framework::Settings
