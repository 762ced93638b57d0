#pragma once

#include <cstdint>
#include <string>

namespace Modules::Framework::Settings {

enum class SettingsDataType { Boolean = 0, Integer = 1, String = 2 };

// The kinds of settings the settings screens deal with.
enum class SettingsType { Sound = 0, Music = 1, Notifications = 2, Language = 3 };

// One authored default, written the first time the game starts without an entry under its key.
struct SettingsData {
    SettingsDataType settingsDataType = SettingsDataType::Boolean;
    std::string settingsKey;
    std::string settingsValue;
    bool settingsValueBoolean = false;
    std::int32_t settingsValueInt = 0;

    template <class V>
    void Visit(V& v) {
        v("settingsDataType", settingsDataType);
        v("settingsKey", settingsKey);
        v("settingsValue", settingsValue);
        v("settingsValueBoolean", settingsValueBoolean);
        v("settingsValueInt", settingsValueInt);
    }
};

}  // namespace Modules::Framework::Settings
