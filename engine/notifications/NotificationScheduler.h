#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class DesktopNotifier;

// A channel reminders are posted on; registered once per run, kept with the entries.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::int32_t importance = 0;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("description", description);
        v("importance", importance);
    }
};

// One scheduled notification; `fireTime` in Unix seconds.
struct ScheduledNotification {
    std::int32_t id = 0;
    std::string title;
    std::string text;
    std::int64_t fireTime = 0;
    std::string icon;
    std::string channel;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("title", title);
        v("text", text);
        v("fireTime", fireTime);
        v("icon", icon);
        v("channel", channel);
    }
};

// The whole list as it is kept in its file.
struct NotificationSchedule {
    std::int32_t nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> notifications;

    template <class V>
    void Visit(V& v) {
        v("nextId", nextId);
        v("channels", channels);
        v("notifications", notifications);
    }
};

// The local notifications of the game: what the phone's scheduler does, kept in a JSON file beside the
// save so that reminders outlive the process and a person (or a test) can read what is pending. Every
// change is written at once, through a temporary file and a rename, so a crash never leaves half a list.
// Without a file the list lives only in memory. A due entry is shown through the desktop's notifier (when
// there is one) while the game runs, and leaves the list.
class NotificationScheduler {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Reads the list from `file` if it exists; a file that cannot be read is set aside as "<file>.bad" with
    // a warning and the list starts empty. `notifier` may be null: due entries are then only dropped.
    NotificationScheduler(std::optional<std::filesystem::path> file,
                          std::unique_ptr<DesktopNotifier> notifier);
    ~NotificationScheduler();
    NotificationScheduler(const NotificationScheduler&) = delete;
    NotificationScheduler& operator=(const NotificationScheduler&) = delete;

    // Where icons are looked up by name ("<name>.svg" or "<name>.png") when shown; a name without a file
    // there is handed over as it is (the desktop may know it as an icon name).
    void SetIconFolder(std::filesystem::path folder) { iconFolder_ = std::move(folder); }
    std::string IconFor(const std::string& icon) const;
    // Adds or replaces the channel of that id.
    void RegisterChannel(const NotificationChannel& channel);
    const NotificationChannel* FindChannel(const std::string& id) const;
    // Answers the new entry's id; ids are never given twice by one list.
    std::int32_t Schedule(const std::string& title, const std::string& text, std::int64_t fireTime,
                          const std::string& icon, const std::string& channel);
    // False when no entry has that id.
    bool Cancel(std::int32_t id);
    const std::vector<ScheduledNotification>& Pending() const { return schedule_.notifications; }
    // Shows every entry due at `now` (oldest first) and removes it; answers how many were due.
    int FireDue(std::int64_t now);

    const std::optional<std::filesystem::path>& file() const { return file_; }
    const DesktopNotifier* notifier() const { return notifier_.get(); }

private:
    void Load();
    void Save() const;

    std::optional<std::filesystem::path> file_;
    std::unique_ptr<DesktopNotifier> notifier_;
    NotificationSchedule schedule_;
    std::filesystem::path iconFolder_;
};

}  // namespace Engine
