/*
 * Tests the scheduler against real files in a temporary folder, and the desktop notifier's answer
 * when no session bus exists. Persistence is checked by building a second scheduler on the same
 * file, which sees only what the first one saved. What is shown is checked through a recording
 * notifier, and warnings through the captured log. Times are small plain numbers, since `FireDue`
 * takes the current time as an argument and no test has to wait.
 */
#include "engine/notifications/NotificationScheduler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/notifications/DesktopNotifier.h"
#include "engine/testing/TempFolder.h"

namespace Engine {
namespace {

// Keeps what would have gone to the desktop.
class RecordingNotifier : public DesktopNotifier {
public:
    // The scheduler owns the notifier, so the records go to a vector owned by the test, which must
    // outlive the scheduler.
    explicit RecordingNotifier(std::vector<std::tuple<std::string, std::string, std::string>>& shown)
        : shown_(shown) {}
    bool Show(const std::string& title, const std::string& text, const std::string& icon) override {
        shown_.emplace_back(title, text, icon);
        return true;
    }
    std::string Name() const override { return "recording"; }

private:
    std::vector<std::tuple<std::string, std::string, std::string>>& shown_;
};

// GoogleTest builds a new fixture for each test, so folder and log capture are created afresh
// every time.
class NotificationSchedulerTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.path() / NotificationScheduler::kFileName; }

    Testing::TempFolder folder{"apiary-notifications"};
    LogCapture log;
};

TEST_F(NotificationSchedulerTest, EntriesOutliveTheSchedulerAndACancelledIdIsGoneForGood) {
    std::int32_t evening = 0;
    {
        // The inner scope destroys this scheduler before the next one reads the file.
        NotificationScheduler scheduler(File(), nullptr);
        scheduler.RegisterChannel({"reminders", "playreminder", "Reminds", 4});
        scheduler.RegisterChannel({"reminders", "playreminder", "Reminds the player", 4});  // replaces
        evening = scheduler.Schedule("Come back", "Bees wait", 2000, "icon_login_reminder", "reminders");
        const std::int32_t late = scheduler.Schedule("Late", "Still waiting", 3000, "", "reminders");
        EXPECT_NE(evening, late);
        EXPECT_TRUE(scheduler.Cancel(late));
        EXPECT_FALSE(scheduler.Cancel(late));
        EXPECT_FALSE(scheduler.Cancel(4711));
    }
    NotificationScheduler again(File(), nullptr);
    // ASSERT stops the test here if the list is empty, before the entry is indexed.
    ASSERT_EQ(again.Pending().size(), 1u);
    const ScheduledNotification& kept = again.Pending()[0];
    EXPECT_EQ(kept.id, evening);
    EXPECT_EQ(kept.title, "Come back");
    EXPECT_EQ(kept.text, "Bees wait");
    EXPECT_EQ(kept.fireTime, 2000);
    EXPECT_EQ(kept.icon, "icon_login_reminder");
    EXPECT_EQ(kept.channel, "reminders");
    ASSERT_NE(again.FindChannel("reminders"), nullptr);
    EXPECT_EQ(again.FindChannel("reminders")->description, "Reminds the player");
    // Ids go on from where the file left them, also past the cancelled one.
    const std::int32_t next = again.Schedule("Next", "", 4000, "", "reminders");
    // The first entry got id 1 and the cancelled one 2, leaving nextId at 3 in the file. A
    // scheduler that counted only pending entries would hand out 2 again.
    EXPECT_GT(next, evening + 1);
}

TEST_F(NotificationSchedulerTest, DueEntriesAreShownOnceInTheirOrderAndLeaveTheList) {
    std::vector<std::tuple<std::string, std::string, std::string>> shown;
    // `shown` is declared before the scheduler and so is destroyed after it.
    NotificationScheduler scheduler(File(), std::make_unique<RecordingNotifier>(shown));
    scheduler.SetIconFolder(folder.path());
    // The temporary stream closes at the end of this statement, so the icon is on disk before the
    // lookup.
    std::ofstream(folder.path() / "bell.svg") << "<svg/>";
    // Scheduled out of time order on purpose, so that the sort in `FireDue` is what puts "first"
    // in front.
    scheduler.Schedule("second", "b", 200, "bell", "c");
    scheduler.Schedule("first", "a", 100, "no_such_icon", "c");
    scheduler.Schedule("later", "c", 900, "", "c");
    // One second before the earliest entry, at 100, nothing is due.
    EXPECT_EQ(scheduler.FireDue(99), 0);
    // Covers the entries at 100 and 200 but not the one at 900.
    EXPECT_EQ(scheduler.FireDue(500), 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::get<0>(shown[0]), "first");
    EXPECT_EQ(std::get<2>(shown[0]), "no_such_icon");  // no file: the name as it is
    EXPECT_EQ(std::get<0>(shown[1]), "second");
    EXPECT_EQ(std::get<2>(shown[1]), (folder.path() / "bell.svg").string());
    EXPECT_EQ(scheduler.FireDue(500), 0);
    ASSERT_EQ(scheduler.Pending().size(), 1u);
    EXPECT_EQ(NotificationScheduler(File(), nullptr).Pending().size(), 1u) << "the file knows they fired";
}

TEST_F(NotificationSchedulerTest, AnUnreadableFileIsSetAsideAndTheListStartsEmpty) {
    // The first text is not JSON at all; the other two are valid JSON with a string where a list
    // or a number belongs.
    for (const char* content : {"{ not json", R"({"notifications": "many"})", R"({"nextId": "one"})"}) {
        // Overwrites the good list that the previous round left under this name.
        std::ofstream(File(), std::ios::trunc) << content;
        NotificationScheduler scheduler(File(), nullptr);
        EXPECT_TRUE(scheduler.Pending().empty()) << content;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unreadable notification list")) << content;
        std::filesystem::path aside = File();
        aside += ".bad";
        std::ifstream in(aside);
        // Setting aside is a rename, so the content must be unchanged; each round replaces the
        // previous ".bad" file.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
        // And it works from there on.
        scheduler.Schedule("t", "x", 1, "", "c");
        // Scheduling wrote a new, readable file under the original name, which a second scheduler
        // can load.
        EXPECT_EQ(NotificationScheduler(File(), nullptr).Pending().size(), 1u) << content;
    }
}

TEST_F(NotificationSchedulerTest, WithoutAFileTheListLivesInMemoryOnly) {
    // Without a path, `Load` and `Save` return at once.
    NotificationScheduler scheduler(std::nullopt, nullptr);
    const std::int32_t id = scheduler.Schedule("t", "x", 1, "", "c");
    EXPECT_EQ(scheduler.Pending().size(), 1u);
    EXPECT_TRUE(scheduler.Cancel(id));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Without a session bus nothing is shown and nothing fails: there is simply no notifier.
TEST(DesktopNotifier, WithoutASessionBusThereIsNone) {
    // An empty folder stands in for the user's runtime folder, so no bus socket is found there.
    Testing::TempFolder runtime("apiary-no-bus");
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    // Copied into strings because the pointers from getenv may no longer be valid once the
    // environment is changed.
    const std::optional<std::string> oldAddress =
        address ? std::optional<std::string>(address) : std::nullopt;
    const std::optional<std::string> oldXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    LogCapture log;
    // EXPECT rather than ASSERT: a failure must not leave the test before the environment is
    // restored.
    EXPECT_FALSE(DesktopNotifier::HasSessionBus());
    EXPECT_EQ(DesktopNotifier::OpenDesktop("Apiary"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No session bus"));
    // The environment belongs to the whole process, so later tests would see the changes. An
    // address that was unset before needs no branch: it is still unset.
    if (oldAddress)
        setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress->c_str(), 1);
    if (oldXdg)
        setenv("XDG_RUNTIME_DIR", oldXdg->c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace Engine
