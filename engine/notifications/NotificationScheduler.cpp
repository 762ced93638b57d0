/*
 * Keeps timed notifications and their channels in memory and mirrors them to a JSON file. The
 * constructor fills `schedule_` through `Load`; after that the copy in memory leads, and each
 * change to it ends in `Save`, which rewrites the whole file, so edits made to the file meanwhile
 * are lost. No timer runs here: entries come due only when a caller passes a time to `FireDue`.
 * Nothing is locked, so calls from several threads must not overlap.
 */
#include "engine/notifications/NotificationScheduler.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/notifications/DesktopNotifier.h"

namespace Engine {

NotificationScheduler::NotificationScheduler(std::optional<std::filesystem::path> file,
                                             std::unique_ptr<DesktopNotifier> notifier)
    : file_(std::move(file)), notifier_(std::move(notifier)) {
    Load();
}

// Defined here because destroying `notifier_` needs the complete DesktopNotifier, which the header
// only forward-declares.
NotificationScheduler::~NotificationScheduler() = default;

void NotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    auto& channels = schedule_.channels;
    const auto same = std::find_if(channels.begin(), channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels.end())
        *same = channel;
    else
        channels.push_back(channel);
    Save();
}

// The pointer leads into the channel vector: a later `RegisterChannel` may reallocate it and leave
// the pointer dangling.
const NotificationChannel* NotificationScheduler::FindChannel(const std::string& id) const {
    for (const auto& channel : schedule_.channels)
        if (channel.id == id)
            return &channel;
    return nullptr;
}

std::int32_t NotificationScheduler::Schedule(const std::string& title, const std::string& text,
                                             std::int64_t fireTime, const std::string& icon,
                                             const std::string& channel) {
    // A hand-edited file may hold ids at or past nextId: never hand one out twice.
    std::int32_t id = std::max(schedule_.nextId, 1);
    // With nextId 3 and a pending id 7, the new entry gets 8 and nextId becomes 9.
    for (const auto& pending : schedule_.notifications) id = std::max(id, pending.id + 1);
    schedule_.nextId = id + 1;
    schedule_.notifications.push_back({id, title, text, fireTime, icon, channel});
    Save();
    return id;
}

bool NotificationScheduler::Cancel(std::int32_t id) {
    auto& list = schedule_.notifications;
    const auto before = list.size();
    // Takes out every entry with this id, should a hand-edited file hold duplicates.
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& n) { return n.id == id; }),
               list.end());
    if (list.size() == before)
        return false;
    Save();
    return true;
}

int NotificationScheduler::FireDue(std::int64_t now) {
    // Due entries are copied out first, so the list is already without them when the notifier is
    // called.
    std::vector<ScheduledNotification> due;
    auto& list = schedule_.notifications;
    for (auto it = list.begin(); it != list.end();) {
        if (it->fireTime <= now) {
            due.push_back(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty())
        return 0;
    // Stable, so entries with equal times keep their list order.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    for (const auto& n : due) {
        Log::Info("Notification {0} due: {1}", n.id, n.title);
        if (notifier_)
            notifier_->Show(n.title, n.text, IconFor(n.icon));
    }
    // Saved after showing: if the process dies in between, the file still holds these entries and
    // they fire again next run.
    Save();
    return static_cast<int>(due.size());
}

std::string NotificationScheduler::IconFor(const std::string& icon) const {
    if (icon.empty() || iconFolder_.empty() || icon.find('/') != std::string::npos)
        return icon;
    // With an error code, a failed lookup counts as no file instead of throwing.
    std::error_code error;
    for (const char* extension : {".svg", ".png"}) {
        const std::filesystem::path file = iconFolder_ / (icon + extension);
        if (std::filesystem::is_regular_file(file, error))
            return std::filesystem::absolute(file, error).string();
    }
    return icon;
}

void NotificationScheduler::Load() {
    if (!file_)
        return;
    std::error_code error;
    if (!std::filesystem::exists(*file_, error))
        return;
    std::ifstream in(*file_, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    ContentReport report;
    // Parsed into a separate object, so a read that fails halfway leaves `schedule_` untouched.
    NotificationSchedule read;
    if (in.bad() || !FromJsonText(text, read, report, file_->string())) {
        // Reminders are not worth a failed start: keep the file for a look and begin an empty list.
        std::filesystem::path aside = *file_;
        aside += ".bad";
        // Replaces a ".bad" file left by an earlier failure.
        std::filesystem::rename(*file_, aside, error);
        Log::Warning("Unreadable notification list {0}, set aside as {1}", file_->string(), aside.string());
        return;
    }
    schedule_ = std::move(read);
}

void NotificationScheduler::Save() const {
    if (!file_)
        return;
    std::error_code error;
    std::filesystem::create_directories(file_->parent_path(), error);
    std::filesystem::path temporary = *file_;
    temporary += ".tmp";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson(schedule_).dump(2) << "\n";
        // Pushes buffered bytes out now, so that the check below sees a failed write; the old list
        // then stays in place.
        out.flush();
        if (!out) {
            Log::Warning("Could not write the notification list {0}", temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, *file_, error);
    if (error)
        Log::Warning("Could not write the notification list {0}: {1}", file_->string(), error.message());
}

}  // namespace Engine
