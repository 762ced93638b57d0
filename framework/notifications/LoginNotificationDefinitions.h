#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Modules::Framework::Notifications {

// One reminder for the day after a start: its texts by localization key and its hour of that day.
struct LoginNotificationDefinition {
    std::string locaKeyTitle;
    std::string locaKeyText;
    std::string icon = "icon_login_reminder";
    std::int32_t hoursSinceStartOfDay = 18;

    template <class V>
    void Visit(V& v) {
        v("locaKeyTitle", locaKeyTitle);
        v("locaKeyText", locaKeyText);
        v("icon", icon);
        v("hoursSinceStartOfDay", hoursSinceStartOfDay);
    }
};

// The reminders of one start, in the order they are scheduled.
struct LoginNotificationDefinitions {
    std::vector<LoginNotificationDefinition> items;

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    template <class V>
    void Visit(V& v) {
        v("items", items);
    }
};

}  // namespace Modules::Framework::Notifications
