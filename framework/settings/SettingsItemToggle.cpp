/*
 * Shows an on/off setting on a state button: activation and change notices for the key both lead
 * to Refresh, which reads the state anew from SettingsManager.
 */
#include "framework/settings/SettingsItemToggle.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Settings {

void SettingsItemToggle::OnEnable() {
    SettingsItem::OnEnable();
    Follow(settingsKey, [this] { Refresh(); });
    ListenToButton(stateButton.Get(), [this] { Toggle(); });
    Refresh();
}

void SettingsItemToggle::Refresh() {
    UI::Widgets::StateButton* button = stateButton.Get();
    const SettingsManager* manager = settings();
    if (button == nullptr || manager == nullptr)
        return;
    // A missing entry and a number of zero or below both read as off.
    button->SetIsEnabled(manager->IsSettingEnabled(settingsKey));
}

void SettingsItemToggle::Toggle() {
    if (SettingsManager* manager = settings())
        manager->SetSettingEnabled(settingsKey, manager->IsSettingEnabled(settingsKey));
}

APIARY_REGISTER_COMPONENT(SettingsItemToggle);

}  // namespace Modules::Framework::Settings
