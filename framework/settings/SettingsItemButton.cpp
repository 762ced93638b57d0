/*
 * Passes button taps on to the row's own event, hooking up at each activation because deactivation
 * removes the listener.
 */
#include "framework/settings/SettingsItemButton.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::Settings {

void SettingsItemButton::OnEnable() {
    SettingsItem::OnEnable();
    ListenToButton(stateButton.Get(), [this] { onClick.Raise(); });
}

APIARY_REGISTER_COMPONENT(SettingsItemButton);

}  // namespace Modules::Framework::Settings
