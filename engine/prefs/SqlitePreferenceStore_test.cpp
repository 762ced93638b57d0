/*
 * Exercises the SQLite preference store against real files in a temporary folder. Most tests write
 * through one store, let it go out of scope and open a second on the same path, so that what they
 * check comes from disk and not from memory. Query and the raw byte helpers go around the store,
 * to inspect rows, edit them or plant damaged files. LogCapture holds the warnings, which are part
 * of the behaviour under test. The kill test runs the writer in a forked child and examines what
 * SIGKILL leaves behind.
 */
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/testing/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // Only names the file; the first store or WriteFile in a test creates it.
    void SetUp() override { path = folder / "prefs.sqlite"; }
    void TearDown() override {
        UnixClock::Release();
        UnixClock::SetSource(nullptr);
    }

    // Declared before `folder`, which is initialised from it; members are built in the order of
    // their declaration.
    Engine::Testing::TempFolder temp{"apiary-prefs"};
    const fs::path folder = temp.path();
    fs::path path;
};

// Raw bytes, unlike SqlitePreferenceStore::ReadFile, which returns entries. Binary mode keeps them
// unchanged, and a missing file reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are written out before
// a store opens the file.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL straight on the file, as a tester with the sqlite3 shell would.
std::vector<std::vector<std::string>> Query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::vector<std::vector<std::string>> rows;
    char* error = nullptr;
    // The callback has no captures, so it converts to the C function pointer SQLite expects, and
    // the rows reach it through the void pointer. Values arrive as text whatever their stored
    // type, with SQL NULL shown as "NULL".
    const int rc = sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
            auto& result = *static_cast<std::vector<std::vector<std::string>>*>(out);
            result.emplace_back();
            for (int i = 0; i < columns; ++i) result.back().push_back(values[i] ? values[i] : "NULL");
            return 0;
        },
        &rows, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

// The strings are picked to break careless storage: an empty value, text that looks like a number,
// multi-byte UTF-8, and quotes with SQL inside a key. The ints cover both ends of the 32-bit
// range.
TEST_F(SqlitePreferenceStoreTest, EntriesSurviveCloseAndReopenInTheirOwnForm) {
    // Far larger than SQLite's biggest page of 65536 bytes, so the value has to spread over
    // several pages.
    const std::string big(200000, 'x');
    const std::pair<std::string, std::string> strings[] = {
        {"currencies", "{\"items\":[{\"currencyId\":1,\"amount\":0.1}]}"},
        {"empty", ""},
        {"looks numeric", "1e300"},
        {"zero text", "0"},
        {"unicode", "Bienenk\xC3\xB6nigin \xF0\x9F\x90\x9D"},
        {"it's'; DROP TABLE prefs; --", "quote's \"value\""},
        {"big", big},
    };
    const std::pair<std::string, int> ints[] = {
        {"settings_sound", 1}, {"legal.tos", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"minus one", -1}};
    {
        SqlitePreferenceStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : strings) store.SetString(key, value);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        EXPECT_TRUE(store.Flush());
    }
    SqlitePreferenceStore store(path);
    for (const auto& [key, value] : strings) {
        EXPECT_EQ(store.Kind(key), PreferenceKind::String) << key;
        EXPECT_EQ(store.GetString(key, "default"), value) << key;
        // Asking for the wrong kind gives the caller's default; text such as "0" is not converted
        // to a number.
        EXPECT_EQ(store.GetInt(key, 7), 7) << key;
    }
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(store.Kind(key), PreferenceKind::Int) << key;
        EXPECT_EQ(store.GetInt(key, 7), value) << key;
        EXPECT_EQ(store.GetString(key, "default"), "default") << key;
    }
    // Seven strings and five ints make 12 keys, so no extra entry slipped in.
    EXPECT_EQ(store.Keys().size(), std::size(strings) + std::size(ints));

    // The layout a tester sees in the shell.
    EXPECT_EQ(Query(path,
                    "SELECT kind, typeof(value), value FROM prefs WHERE key IN ('looks numeric', 'min') "
                    "ORDER BY key"),
              (std::vector<std::vector<std::string>>{{"string", "text", "1e300"},
                                                     {"int", "integer", std::to_string(INT_MIN)}}));
}

// The files that go with the save sit in its folder, also when the save was named without one.
TEST_F(SqlitePreferenceStoreTest, ItsFolderIsTheSavesFolder) {
    EXPECT_EQ(SqlitePreferenceStore(path).Folder(), folder);
    const fs::path here = fs::current_path();
    // A bare name is created in the working folder, so the test moves there first and goes back
    // afterwards, as the setting is shared by the whole process.
    fs::current_path(folder);
    EXPECT_EQ(SqlitePreferenceStore("bare.sqlite").Folder(), fs::path("."));
    fs::current_path(here);
}

// The second store must see the state of the last Flush: the flushed deletion holds, while the
// later edit, the new key and the later deletion are gone. This also pins down that destroying a
// store does not flush it.
TEST_F(SqlitePreferenceStoreTest, OnlyFlushedChangesReachTheFile) {
    {
        SqlitePreferenceStore store(path);
        store.SetString("kept", "old");
        store.SetInt("deleted later", 5);
        store.SetInt("deleted unflushed", 6);
        ASSERT_TRUE(store.Flush());

        store.DeleteKey("deleted later");
        ASSERT_TRUE(store.Flush());

        // Lost: the process goes away without another flush.
        store.SetString("kept", "new");
        store.SetInt("never flushed", 1);
        store.DeleteKey("deleted unflushed");
    }
    SqlitePreferenceStore store(path);
    EXPECT_EQ(store.GetString("kept"), "old");
    EXPECT_FALSE(store.HasKey("deleted later"));
    EXPECT_FALSE(store.HasKey("never flushed"));
    EXPECT_EQ(store.GetInt("deleted unflushed"), 6);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"deleted unflushed", "kept"}));
}

// Three levels of folders are missing at the start. Reading the value back through a second store
// shows that the file was really made there.
TEST_F(SqlitePreferenceStoreTest, CreatesMissingFolders) {
    const fs::path deep = folder / "not" / "there" / "yet" / "prefs.sqlite";
    {
        SqlitePreferenceStore store(deep);
        store.SetInt("legal.privacy", 1);
        EXPECT_TRUE(store.Flush());
    }
    SqlitePreferenceStore store(deep);
    EXPECT_EQ(store.GetInt("legal.privacy"), 1);
}

TEST_F(SqlitePreferenceStoreTest, AFailedFlushKeepsItsChangesForTheNextOne) {
    SqlitePreferenceStore store(path);
    store.SetInt("settings_music", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The store opened its file before this lock was taken, so only the flush runs into it. Its
    // BEGIN IMMEDIATE waits out the busy timeout of one second and then fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save preferences to " + path.string()));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again before this call, so the value read back below can only come from the
    // change that the failed flush kept.
    EXPECT_TRUE(store.Flush());
    SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("settings_music"), 1);
}

TEST_F(SqlitePreferenceStoreTest, RowsEditedByHandAreRead) {
    { SqlitePreferenceStore store(path); }
    // The first store was opened just to create the table. 'one' gets past the CHECK, which looks
    // at `kind` alone, and 4294967296 is a real integer but lies above the int maximum of
    // 2147483647. The two bad rows thus fail for different reasons.
    Query(path,
          "INSERT INTO prefs VALUES ('legal.tos', 'int', 1), ('tracking', 'string', "
          "'{\"numVideosWatched\":3}'),"
          " ('odd', 'int', 'one'), ('huge', 'int', 4294967296)");
    // Set up before the store, because the warnings come while its constructor reads the rows.
    LogCapture log;
    SqlitePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("legal.tos"), 1);
    EXPECT_EQ(store.GetString("tracking"), "{\"numVideosWatched\":3}");
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preference odd in " + path.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preference huge in " + path.string()));
    // Unreadable rows are left for the tester to fix, not wiped by the next flush.
    store.SetInt("legal.tos", 0);
    EXPECT_TRUE(store.Flush());
    // Asked with plain SQL, since the store itself does not report these keys.
    EXPECT_EQ(Query(path, "SELECT count(*) FROM prefs WHERE key IN ('odd', 'huge')"),
              (std::vector<std::vector<std::string>>{{"2"}}));
}

// A real store file with enough in it to span many pages.
std::string RealDatabaseBytes(const fs::path& scratch) {
    {
        SqlitePreferenceStore store(scratch);
        // 40 values of 3000 bytes are 120000 bytes of text, well above the 40000 that the calling
        // test insists on.
        for (int i = 0; i < 40; ++i)
            store.SetString("doc" + std::to_string(i), std::string(3000, char('a' + i % 26)));
        EXPECT_TRUE(store.Flush());
    }
    // Read after the block has closed the store.
    return ReadFile(scratch);
}

// The same file with the key index overwritten in place: every row still reads, but the next write would
// trip over the index, so each later save would fail.
std::string WithDamagedIndex(const fs::path& scratch, std::string bytes) {
    const auto pageSize = std::stoul(Query(scratch, "PRAGMA page_size")[0][0]);
    const auto indexPage =
        std::stoul(Query(scratch, "SELECT rootpage FROM sqlite_master WHERE type = 'index'")[0][0]);
    // SQLite numbers pages from 1, so page 3 with 4096-byte pages starts at byte 8192. Exactly one
    // page is replaced and the length stays the same, so the damage is not a matter of file size.
    // The index is the one SQLite makes for the text primary key.
    bytes.replace((indexPage - 1) * pageSize, pageSize, std::string(pageSize, '\x5a'));
    return bytes;
}

// Each case must end the same way: one warning, the old bytes kept under the broken name, and an
// empty store at the path that can be written and opened again.
TEST_F(SqlitePreferenceStoreTest, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    const fs::path scratch = folder / "scratch.sqlite";
    const std::string real = RealDatabaseBytes(scratch);
    ASSERT_GT(real.size(), 40000u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", std::string(5000, '\x5a') + "not a database"},
        {"truncated to half", real.substr(0, real.size() / 2)},
        {"truncated inside the header", real.substr(0, 60)},
        {"key index damaged in place", WithDamagedIndex(scratch, real)},
    };
    std::int64_t now = 1700000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the clock on by a second for each case, so the first broken file ends in
        // 1700000001 and no case meets the name of an earlier one.
        UnixClock::Set(++now);
        const fs::path broken = path.string() + ".broken-" + std::to_string(now);
        WriteFile(path, c.bytes);
        {
            LogCapture log;
            SqlitePreferenceStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Keys().empty());
            const auto warnings = log.Messages(LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("Preference store " + path.string() + " is unusable"),
                      std::string::npos)
                << warnings[0];
            EXPECT_NE(warnings[0].find("moved it to " + broken.string()), std::string::npos) << warnings[0];
            store.SetString("zones", c.name);
            EXPECT_TRUE(store.Flush());
        }
        // Byte for byte the same, so the failed open wrote nothing into the file before it was
        // renamed.
        EXPECT_EQ(ReadFile(broken), c.bytes);
        // A fresh capture for the second open, which must be silent: the replacement is a normal
        // store and is not moved aside again.
        LogCapture log;
        {
            SqlitePreferenceStore store(path);
            EXPECT_EQ(store.GetString("zones"), c.name);
        }
        EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
        fs::remove(path);
    }
}

TEST_F(SqlitePreferenceStoreTest, MovingAsideNeverReplacesAnEarlierBrokenFileOrItsJournal) {
    const LogCapture log;
    // The clock stands still for both stores, so both broken files want the same name and the
    // second has to take "-2".
    UnixClock::Set(1700000000);
    const std::string base = path.string() + ".broken-1700000000";
    // The journal of a broken file must never be played back into the fresh store (SQLite drops a journal
    // it cannot read on open; one it kept travels with the file).
    WriteFile(path, "first garbage, not a database at all................................................");
    WriteFile(path.string() + "-journal", "its journal");
    { SqlitePreferenceStore store(path); }
    // Removes the fresh store that the first round made, so that the second garbage file takes its
    // place.
    fs::remove(path);
    WriteFile(path, "garbage, not a database at all..............................................");
    { SqlitePreferenceStore store(path); }

    EXPECT_EQ(ReadFile(base).substr(0, 14), "first garbage,");
    EXPECT_EQ(ReadFile(base + "-2").substr(0, 7), "garbage");
    EXPECT_FALSE(fs::exists(path.string() + "-journal"));
}

// The saved game: eleven documents of a few KB, all written by one flush together with their generation.
const char* const kDocuments[] = {"currencies", "resources",  "explorations", "missions",
                                  "researches", "basezones",  "workerzones",  "zones",
                                  "tutorial",   "idleincome", "tracking"};

// The text follows from key and generation alone, so the parent can rebuild what the child wrote.
// The length changes between saves: generation 8 gives 3000 + 1 * 300 = 3300 fill characters, and
// for "zones" the letter is (8 + 5) % 26 = 13, an 'n'.
std::string Document(const std::string& key, int generation) {
    std::string text =
        "{\"generation\":" + std::to_string(generation) + ",\"key\":\"" + key + "\",\"fill\":\"";
    text.append(3000 + static_cast<std::size_t>(generation % 7) * 300,
                char('a' + (generation + key.size()) % 26));
    return text + "\"}";
}

[[noreturn]] void SaveForever(const fs::path& path) {
    alarm(20);  // never outlive a parent that failed to kill us
    SqlitePreferenceStore store(path);
    // Goes on from the generation on disk, so the numbers keep rising over the rounds and a drop
    // would mean a lost save. A new file starts at 1.
    for (int generation = store.GetInt("generation") + 1;; ++generation) {
        for (const char* key : kDocuments) store.SetString(key, Document(key, generation));
        store.SetInt("generation", generation);
        store.Flush();
    }
}

// Each round kills a writer after 0.5 to 25 milliseconds and then opens its file. The stored
// generation says which documents must be there, so a mix of two saves shows up as a mismatch.
TEST_F(SqlitePreferenceStoreTest, AKilledSaveLeavesAllOldOrAllNewDocuments) {
    // The fixed seed repeats the same delays on each run, though where in a save the kill lands
    // still depends on the machine.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(500, 25000);
    int last = 0;
    int killedMidFlush = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in SaveForever until it is killed, so it does not go on into the
        // parent's checks.
        if (child == 0)
            SaveForever(path);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is gone, and its file locks with it, before the file is opened.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own: " << status;
        // Looked at before the store opens, because opening plays a leftover journal back and
        // removes it.
        if (fs::exists(path.string() + "-journal"))
            ++killedMidFlush;

        LogCapture log;
        {
            SqlitePreferenceStore store(path);
            EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
            const int generation = store.GetInt("generation");
            EXPECT_GE(generation, last) << "a finished flush was lost";
            for (const char* key : kDocuments) {
                // Generation 0 means that no save has committed yet, so not one document may be
                // present.
                if (generation == 0) {
                    EXPECT_FALSE(store.HasKey(key)) << key;
                } else {
                    EXPECT_EQ(store.GetString(key), Document(key, generation)) << key;
                }
            }
            last = generation;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
        }
    }
    // If every kill came before the first commit, the checks above would have passed on empty
    // stores.
    EXPECT_GT(last, 0) << "no save ever completed, so nothing was tested";
    std::cout << "[ info ] saves completed: " << last << ", kills during a flush: " << killedMidFlush << "\n";
}

// An import or a restore: the file holds exactly the new entries afterwards, written in one flush.
TEST_F(SqlitePreferenceStoreTest, ReplaceAllLeavesExactlyTheNewEntries) {
    {
        SqlitePreferenceStore store(path);
        store.SetString("currencies", "old");
        store.SetInt("settings_sound", 1);
        store.SetString("zones", "old zones");
        ASSERT_TRUE(store.Flush());
        store.ReplaceAll({{"currencies", std::string("new")}, {"legal.tos", 1}});
        // Checked before the flush, so this is the view in memory; the ReadFile below checks the
        // disk.
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"currencies", "legal.tos"}));
        ASSERT_TRUE(store.Flush());
    }
    std::string error;
    // Reads through the static function, so the comparison covers the whole set of entries and a
    // leftover "zones" or "settings_sound" would fail it.
    const auto entries = SqlitePreferenceStore::ReadFile(path, error);
    ASSERT_TRUE(entries.has_value()) << error;
    EXPECT_EQ(*entries, (PreferenceStore::Entries{{"currencies", std::string("new")}, {"legal.tos", 1}}));
}

}  // namespace
}  // namespace Engine
