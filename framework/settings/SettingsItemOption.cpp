/*
 * Ties one string choice to its button: a tap writes the row's value through SettingsManager, and
 * the change notice that follows, not the tap itself, updates the button and raises onSelect.
 */
#include "framework/settings/SettingsItemOption.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Settings {

void SettingsItemOption::OnEnable() {
    SettingsItem::OnEnable();
    Follow(settingsKey, [this] {
        Refresh();
        onSelect.Raise();
    });
    ListenToButton(stateButton.Get(), [this] { Select(); });
    Refresh();
}

void SettingsItemOption::Refresh() {
    UI::Widgets::StateButton* button = stateButton.Get();
    const SettingsManager* manager = settings();
    if (button == nullptr || manager == nullptr)
        return;
    // GetValue gives nullopt for a missing or non-string entry, which equals no string, so the
    // button then goes off.
    button->SetIsEnabled(manager->GetValue(settingsKey) == settingsValue);
}

void SettingsItemOption::Select() {
    if (SettingsManager* manager = settings())
        manager->SetValue(settingsKey, settingsValue);
}

APIARY_REGISTER_COMPONENT(SettingsItemOption);

}  // namespace Modules::Framework::Settings
