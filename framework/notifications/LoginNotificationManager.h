#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/notifications/LoginNotificationDefinitions.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}

namespace Modules::Framework::Notifications {

class NotificationManager;

// The reminders that invite the player back the next day. Every start cancels the set of the start before
// and schedules a new one, so a player who comes back daily never sees them.
class LoginNotificationManager : public Services::ServiceBehaviour {
public:
    static constexpr const char* kKeyIds = "loginNotificationIds";

    Engine::AssetRef<LoginNotificationDefinitions> notificationDefinitions;

    void Awake() override;

    void SendLoginNotifications();
    void ClearLoginNotifications();

    // Local midnight of the day of `now`, one day on, plus `hours` (daylight-saving changes included).
    static std::int64_t FireTime(std::int64_t now, std::int32_t hours);
    // The ids stored under the key; nothing when there is no list or it is not a JSON array of ints.
    static std::optional<std::vector<std::int32_t>> StoredIds();

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("notificationDefinitions", notificationDefinitions);
    }

private:
    Engine::Ref<Localization::LocalizationManager> localization_;
    Engine::Ref<NotificationManager> notifications_;
};

}  // namespace Modules::Framework::Notifications
