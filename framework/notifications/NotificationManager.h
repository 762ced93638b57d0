#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/notifications/NotificationScheduler.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Notifications {

// The game's local notifications: one channel, entries scheduled for a fire time, cancelled by id. The
// entries are kept by the engine's scheduler in a file beside the save; due ones are shown on the desktop
// while the game runs.
class NotificationManager : public Services::ServiceBehaviour {
public:
    static constexpr const char* kChannelId = "androidNotif1";
    static constexpr const char* kChannelName = "playreminder";
    static constexpr const char* kChannelDescription = "Reminds the player to play the game";
    static constexpr std::int32_t kChannelImportance = 4;  // high

    void Awake() override;
    void Update() override;

    // Schedules on the game's channel; answers the scheduler's id (0 when there is no scheduler).
    std::int32_t SendNotification(const std::string& title, const std::string& text, std::int64_t time,
                                  const std::string& icon);
    void DeleteNotification(std::int32_t id);

    // Null before creation.
    Engine::NotificationScheduler* scheduler() const { return scheduler_.get(); }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    std::unique_ptr<Engine::NotificationScheduler> scheduler_;
    double timeNextCheck_ = 0;
};

}  // namespace Modules::Framework::Notifications
