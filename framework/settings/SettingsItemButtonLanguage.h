#pragma once

#include <string>

#include "framework/settings/SettingsItemButton.h"

namespace Modules::Framework::Settings {

// The row that opens the language choice: a button like SettingsItemButton, with a label naming the language
// stored under its key ("{languageId}" in the text), kept up to date while the row is active.
class SettingsItemButtonLanguage : public SettingsItemButton {
public:
    std::string settingsKey;
    std::string locaKeyLanguage;

    void OnEnable() override;
    void Start() override;
    void Refresh();

    template <class V>
    void Visit(V& v) {
        SettingsItemButton::Visit(v);
        v("settingsKey", settingsKey);
        v("locaKeyLanguage", locaKeyLanguage);
    }
};

}  // namespace Modules::Framework::Settings
