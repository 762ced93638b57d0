#pragma once

#include <string>

#include "engine/data/ObjectRef.h"
#include "framework/settings/SettingsItem.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Settings {

// A switch row of an on/off setting: its button shows enabled while the setting is on. A tap of the button,
// while the row is active, calls Toggle.
class SettingsItemToggle : public SettingsItem {
public:
    Engine::ObjectRef<UI::Widgets::StateButton> stateButton;
    std::string locaKeyEnabled;
    std::string locaKeyDisabled;
    std::string settingsKey;

    void OnEnable() override;
    void Refresh();
    // Writes the setting's current state back: the value stays as it is, and everyone following the key
    // hears of it.
    void Toggle();

    template <class V>
    void Visit(V& v) {
        SettingsItem::Visit(v);
        v("stateButton", stateButton);
        v("locaKeyEnabled", locaKeyEnabled);
        v("locaKeyDisabled", locaKeyDisabled);
        v("settingsKey", settingsKey);
    }
};

}  // namespace Modules::Framework::Settings
