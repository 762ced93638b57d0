/*
 * Exercises the backups on real files in a temporary folder, with the clock pinned so that the
 * stamps in the file names can be predicted. A test typically saves a store through Saved, moves
 * the clock where age matters, makes backups and reads them back through List or CoinsIn. The last
 * test covers ReadFile itself, on which CoinsIn relies.
 */
#include "engine/prefs/StoreBackups.h"
#include "engine/testing/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kDay = StoreBackups::kInterval;
constexpr std::int64_t kStart = 1700000000;

class StoreBackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder / "prefs.sqlite";
        UnixClock::Set(kStart);
    }
    // The clock is set through static calls, so it is given back here; a pinned time could
    // otherwise outlive the test.
    void TearDown() override { UnixClock::Release(); }

    // A store holding `coins` under "currencies", flushed.
    std::unique_ptr<SqlitePreferenceStore> Saved(int coins) {
        auto store = std::make_unique<SqlitePreferenceStore>(path);
        store->SetInt("coins", coins);
        EXPECT_TRUE(store->Flush());
        return store;
    }

    // Reads the file by itself, without an open store, so unflushed values cannot show up. An
    // unreadable file fails the test and gives -1, a number no test saves.
    static int CoinsIn(const fs::path& file) {
        std::string error;
        const auto entries = SqlitePreferenceStore::ReadFile(file, error);
        EXPECT_TRUE(entries.has_value()) << error;
        return entries ? std::get<int>(entries->at("coins")) : -1;
    }

    LogCapture quiet;
    // Must stay declared before folder: members are initialised in order of declaration, and
    // folder takes its path from here.
    Engine::Testing::TempFolder temp{"apiary-backups"};
    const fs::path folder = temp.path();
    fs::path path;
};

TEST_F(StoreBackupsTest, ABackupIsAWholeCopyOfTheLastFlush) {
    auto store = Saved(10);
    store->SetInt("coins", 99);  // not flushed: not in the file, so not in the copy
    std::string error;
    const auto backup = StoreBackups::Make(*store, error);
    ASSERT_TRUE(backup.has_value()) << error;
    EXPECT_EQ(backup->file, fs::path(path.string() + ".backup-" + std::to_string(kStart)));
    EXPECT_EQ(backup->unixTime, kStart);
    EXPECT_EQ(CoinsIn(backup->file), 10);
    EXPECT_FALSE(fs::exists(backup->file.string() + ".partial"));

    // Two in one second get names of their own, the later one listed first.
    const auto second = StoreBackups::Make(*store, error);
    // The clock has not moved, so the plain name is taken and Make goes on to "-2".
    ASSERT_TRUE(second.has_value()) << error;
    EXPECT_EQ(second->file, fs::path(backup->file.string() + "-2"));
    const auto listed = StoreBackups::List(path);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].file, second->file);
    EXPECT_EQ(listed[1].file, backup->file);
}

TEST_F(StoreBackupsTest, OneADayAndTheNewestFiveKept) {
    auto store = std::make_unique<SqlitePreferenceStore>(path);
    std::string error;
    EXPECT_FALSE(StoreBackups::MakeDaily(*store, error).has_value());  // nothing to keep yet
    EXPECT_TRUE(error.empty()) << error;
    // The empty store is let go before Saved opens another on the same path.
    store.reset();

    for (int day = 0; day < 8; ++day) {
        UnixClock::Set(kStart + day * kDay);
        store = Saved(day);
        ASSERT_TRUE(StoreBackups::MakeDaily(*store, error).has_value()) << "day " << day << ": " << error;
        // One second short of the interval: the age is 86399, still under 86400. The next round
        // starts at exactly 86400, which is due again.
        UnixClock::Set(kStart + day * kDay + kDay - 1);  // later that day: already made
        EXPECT_FALSE(StoreBackups::MakeDaily(*store, error).has_value()) << "day " << day;
        store.reset();
    }
    const auto listed = StoreBackups::List(path);
    ASSERT_EQ(listed.size(), StoreBackups::kKept);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Of days 0 to 7 the last five remain: index 0 is day 7 and index 4 is day 3.
        const int day = 7 - static_cast<int>(i);
        EXPECT_EQ(listed[i].unixTime, kStart + day * kDay);
        EXPECT_EQ(CoinsIn(listed[i].file), day);
    }
}

TEST_F(StoreBackupsTest, ABackupFromAClockSetBackDoesNotStopTheDaysBackup) {
    auto store = Saved(1);
    UnixClock::Set(kStart + 10 * kDay);
    std::string error;
    ASSERT_TRUE(StoreBackups::Make(*store, error).has_value()) << error;
    UnixClock::Set(kStart);  // the clock goes back ten days
    EXPECT_TRUE(StoreBackups::MakeDaily(*store, error).has_value()) << error;
    // The copy just made has age 0 and counts, although the one stamped ten days ahead still comes
    // before it in the list.
    EXPECT_FALSE(StoreBackups::MakeDaily(*store, error).has_value());
}

TEST_F(StoreBackupsTest, OnlyTheStoresOwnBackupsAreListed) {
    auto store = Saved(1);
    // Each name breaks one rule: a letter after the digits, no digits at all, another store's
    // prefix, a further suffix, and a counter below 2.
    for (const char* name : {"prefs.sqlite.backup-12x", "prefs.sqlite.backup-", "other.sqlite.backup-5",
                             "prefs.sqlite.backup-7.partial", "prefs.sqlite.backup-9-1"}) {
        std::ofstream(folder / name) << "x";
    }
    // Listing goes by name and file type and never opens the file, so one letter of content is
    // enough.
    std::ofstream(folder / "prefs.sqlite.backup-3") << "x";
    const auto listed = StoreBackups::List(path);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].unixTime, 3);
}

TEST_F(StoreBackupsTest, ReadFileRefusesWhatIsNoStoreAndChangesNothing) {
    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::ReadFile(folder / "missing.sqlite", error).has_value());
    EXPECT_EQ(error, "no such file");
    std::ofstream(folder / "garbage.sqlite") << "this is not a database, not at all, not even close";
    EXPECT_FALSE(SqlitePreferenceStore::ReadFile(folder / "garbage.sqlite", error).has_value());
    EXPECT_TRUE(fs::exists(folder / "garbage.sqlite"));  // not moved aside, as opening it for play would
    EXPECT_FALSE(fs::exists(folder / "missing.sqlite"));
}

}  // namespace
}  // namespace Engine
