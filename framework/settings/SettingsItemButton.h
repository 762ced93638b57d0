#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/data/ObjectRef.h"
#include "framework/settings/SettingsItem.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Settings {

// A settings row with a button; while the row is active a tap of the button is passed on as the row's own
// onClick.
class SettingsItemButton : public SettingsItem {
public:
    Engine::ObjectRef<UI::Widgets::StateButton> stateButton;
    std::string locaKeyButton;

    Engine::Event<> onClick;

    void OnEnable() override;

    template <class V>
    void Visit(V& v) {
        SettingsItem::Visit(v);
        v("stateButton", stateButton);
        v("locaKeyButton", locaKeyButton);
    }
};

}  // namespace Modules::Framework::Settings
