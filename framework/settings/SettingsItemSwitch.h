#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "framework/settings/SettingsItem.h"
#include "framework/ui/widgets/CheckButton.h"

namespace Modules::Framework::Settings {

// An on/off row that takes effect at once (sound, music): its check box shows the setting, and a tap turns
// the setting over and writes it through, so the player hears the change before closing the popup.
class SettingsItemSwitch : public SettingsItem {
public:
    Engine::ObjectRef<UI::Widgets::CheckButton> checkButton;
    std::string settingsKey;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    template <class V>
    void Visit(V& v) {
        SettingsItem::Visit(v);
        v("checkButton", checkButton);
        v("settingsKey", settingsKey);
    }

private:
    void Write();

    Engine::Ref<UI::Widgets::CheckButton> listened_;
};

}  // namespace Modules::Framework::Settings
