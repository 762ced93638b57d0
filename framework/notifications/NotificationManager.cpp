/*
 * Creates the notification scheduler when the component wakes and polls it from Update, so that
 * entries whose time has come are fired. Sending and deleting pass straight on to that scheduler,
 * so before Awake a send answers 0 and a delete does nothing.
 */
#include "framework/notifications/NotificationManager.h"

#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Content.h"
#include "engine/notifications/DesktopNotifier.h"
#include "engine/prefs/PreferenceStore.h"

namespace Modules::Framework::Notifications {

void NotificationManager::Awake() {
    // Stays empty when there is no current preference store or the store has no folder; the
    // scheduler is then built without a file path.
    std::optional<std::filesystem::path> file;
    if (Engine::PreferenceStore::HasCurrent())
        if (auto folder = Engine::PreferenceStore::Current().Folder())
            file = *folder / Engine::NotificationScheduler::kFileName;
    scheduler_ =
        std::make_unique<Engine::NotificationScheduler>(file, Engine::DesktopNotifier::OpenDesktop("Apiary"));
    scheduler_->SetIconFolder(std::filesystem::path(Engine::Content::Root()) / "sprites");
    scheduler_->RegisterChannel({kChannelId, kChannelName, kChannelDescription, kChannelImportance});
}

void NotificationManager::Update() {
    // Reminders are for the next day; once a second is plenty.
    const double now = world().time().time;
    if (now < timeNextCheck_)
        return;
    // Counted from this frame's time, not from the old deadline, so a long frame leads to one
    // check and no catch-up: a check at 10.4 puts the next at 11.4.
    timeNextCheck_ = now + 1;
    scheduler_->FireDue(Engine::UnixClock::Now());
}

std::int32_t NotificationManager::SendNotification(const std::string& title, const std::string& text,
                                                   std::int64_t time, const std::string& icon) {
    return scheduler_ ? scheduler_->Schedule(title, text, time, icon, kChannelId) : 0;
}

void NotificationManager::DeleteNotification(std::int32_t id) {
    if (scheduler_)
        scheduler_->Cancel(id);
}

APIARY_REGISTER_COMPONENT(NotificationManager);

}  // namespace Modules::Framework::Notifications
