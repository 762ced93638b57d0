/*
 * Keeps a check box and an on/off setting in step: a change of the key sets the box, a click on
 * the box writes the setting, and the click handler is added in OnEnable and taken off in
 * OnDisable.
 */
#include "framework/settings/SettingsItemSwitch.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Settings {

void SettingsItemSwitch::OnEnable() {
    SettingsItem::OnEnable();
    Follow(settingsKey, [this] { Refresh(); });
    if (UI::Widgets::CheckButton* box = checkButton.Get()) {
        box->onClick.Add([this] { Write(); }, this);
        // Remembers which box got the handler, so OnDisable removes it from that one even if
        // checkButton has been pointed elsewhere since.
        listened_ = box;
    }
    // Catches up with writes made while the row was inactive.
    Refresh();
}

void SettingsItemSwitch::OnDisable() {
    if (UI::Widgets::CheckButton* box = listened_.Get())
        box->onClick.RemoveOwner(this);
    listened_.Reset();
    SettingsItem::OnDisable();
}

void SettingsItemSwitch::Refresh() {
    UI::Widgets::CheckButton* box = checkButton.Get();
    const SettingsManager* manager = settings();
    if (box == nullptr || manager == nullptr)
        return;
    box->SetIsChecked(manager->IsSettingEnabled(settingsKey));
}

void SettingsItemSwitch::Write() {
    // The box has already flipped; the setting follows it.
    UI::Widgets::CheckButton* box = checkButton.Get();
    if (SettingsManager* manager = settings(); manager != nullptr && box != nullptr)
        manager->SetSettingEnabled(settingsKey, box->isChecked());
}

APIARY_REGISTER_COMPONENT(SettingsItemSwitch);

}  // namespace Modules::Framework::Settings
