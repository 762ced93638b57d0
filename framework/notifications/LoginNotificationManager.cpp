/*
 * Schedules login reminders for the next day and cancels them again. Sending turns each definition
 * into a notification at a local hour of tomorrow and stores the returned ids as a JSON array in
 * the preferences; clearing reads that list back, deletes those notifications and drops the key.
 * The stored list is the only link between the two, so clearing does not depend on the same run
 * having sent them.
 */
#include "framework/notifications/LoginNotificationManager.h"

#include <ctime>
#include <string>

#include "engine/core/UnixClock.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/notifications/NotificationManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Notifications {

using Services::ServiceContainer;

void LoginNotificationManager::Awake() {
    localization_ = ServiceContainer::Get<Localization::LocalizationManager>();
    notifications_ = ServiceContainer::Get<NotificationManager>();
}

// Gives tomorrow at `hours` o'clock local time. mktime normalises fields that run over, so any
// moment on 31 January with hours 18 becomes day 32 and comes out as 1 February, 18:00.
std::int64_t LoginNotificationManager::FireTime(std::int64_t now, std::int32_t hours) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_sec = 0;
    local.tm_min = 0;
    local.tm_hour = hours;
    local.tm_mday += 1;
    local.tm_isdst = -1;  // let the calendar say whether that hour is summer time
    return static_cast<std::int64_t>(std::mktime(&local));
}

std::optional<std::vector<std::int32_t>> LoginNotificationManager::StoredIds() {
    if (!Engine::PreferenceStore::HasCurrent())
        return std::nullopt;
    const auto& store = Engine::PreferenceStore::Current();
    if (store.Kind(kKeyIds) != Engine::PreferenceKind::String)
        return std::nullopt;
    // With exceptions switched off, malformed text parses to a discarded value, which the array
    // check turns down.
    const Engine::Json list = Engine::Json::parse(store.GetString(kKeyIds), nullptr, false);
    if (!list.is_array())
        return std::nullopt;
    std::vector<std::int32_t> ids;
    for (const auto& id : list) {
        if (!id.is_number_integer())
            return std::nullopt;
        const auto value = id.get<std::int64_t>();
        // Checked at 64 bits, before the cast could change the number: 2147483648 is one too many.
        // A single bad entry rejects the list as a whole.
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        ids.push_back(static_cast<std::int32_t>(value));
    }
    return ids;
}

void LoginNotificationManager::SendLoginNotifications() {
    NotificationManager* notifications = notifications_.Get();
    const auto* definitions = notificationDefinitions.Get();
    if (notifications == nullptr || definitions == nullptr || !Engine::PreferenceStore::HasCurrent())
        return;
    const Localization::LocalizationManager* loca = localization_.Get();
    // Read once, so the reminders of one call count from the same day even if midnight passes
    // meanwhile.
    const std::int64_t now = Engine::UnixClock::Now();
    Engine::Json ids = Engine::Json::array();
    for (const auto& definition : *definitions) {
        const std::string title =
            loca != nullptr ? loca->GetLoca(definition.locaKeyTitle) : definition.locaKeyTitle;
        const std::string text =
            loca != nullptr ? loca->GetLoca(definition.locaKeyText) : definition.locaKeyText;
        ids.push_back(notifications->SendNotification(
            title, text, FireTime(now, definition.hoursSinceStartOfDay), definition.icon));
    }
    auto& store = Engine::PreferenceStore::Current();
    // Replaces the stored list, so reminders of an earlier call have to be cleared first, while
    // their ids are still known. Without definitions an empty array is stored.
    store.SetString(kKeyIds, ids.dump());
    store.Flush();
}

void LoginNotificationManager::ClearLoginNotifications() {
    if (!Engine::PreferenceStore::HasCurrent())
        return;
    auto& store = Engine::PreferenceStore::Current();
    if (!store.HasKey(kKeyIds))
        return;
    // A list we cannot read names nothing we could cancel; it is simply dropped.
    if (const auto ids = StoredIds()) {
        if (NotificationManager* notifications = notifications_.Get())
            for (const std::int32_t id : *ids) notifications->DeleteNotification(id);
    }
    store.DeleteKey(kKeyIds);
    store.Flush();
}

APIARY_REGISTER_COMPONENT(LoginNotificationManager);

}  // namespace Modules::Framework::Notifications
