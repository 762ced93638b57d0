#pragma once

#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Settings {

// The button that opens the settings popup.
class SettingsButton : public UI::Widgets::StateButton {
public:
    static constexpr const char* kPopupId = "settings";

    void Awake() override;

    // Shows the popup "settings".
    void ShowSettings();
};

}  // namespace Modules::Framework::Settings
