#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/data/ObjectRef.h"
#include "framework/settings/SettingsItem.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Settings {

// One choice of a string setting: its button shows enabled while the setting holds this row's value. A tap
// of the button, while the row is active, selects it.
class SettingsItemOption : public SettingsItem {
public:
    Engine::ObjectRef<UI::Widgets::StateButton> stateButton;
    std::string locaKeyButton;
    std::string settingsKey;
    std::string settingsValue;

    // After every write of the key while the row is active, once the row shows the new state.
    Engine::Event<> onSelect;

    void OnEnable() override;
    void Refresh();
    // Stores this row's value under the key.
    void Select();

    template <class V>
    void Visit(V& v) {
        SettingsItem::Visit(v);
        v("stateButton", stateButton);
        v("locaKeyButton", locaKeyButton);
        v("settingsKey", settingsKey);
        v("settingsValue", settingsValue);
    }
};

}  // namespace Modules::Framework::Settings
