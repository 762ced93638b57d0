/*
 * Keeps preferences in one SQLite table, loading the rows into memory when a store is built and
 * sending batches of changes back in transactions. Construction ends with a writable database, a
 * read-only one with readOnlyReason_ set, or a null database_, and WriteChanges tests these two
 * members before it touches the file. Open does the checks and the loading for both modes; when a
 * writable open fails on a file that exists, the constructor renames that file and tries once
 * more. CopyTo works through the handle held in database_, while the static ReadFile opens its
 * own. The helpers pass failures up as text in `error`.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdint>
#include <limits>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"

namespace Engine {

namespace {

// sqlite3_close_v2 puts off the real close while statements are still open, where sqlite3_close
// would refuse with SQLITE_BUSY.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Run on each writable open and a no-op when the table is there. It does not compare columns: a
// prefs table that lacks one of them fails later, when ReadEntries prepares kSelectAll.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('string', 'int')),"
    " value NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// `excluded` is the row the INSERT tried to add. The kind is replaced along with the value because
// a key may change from int to string.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
// Why a read-only open failed when the file cannot even be opened for reading.
constexpr const char* kNotWritable = "cannot be opened";
// Long enough to wait out a tester's sqlite3 shell reading the file, short enough not to stall a pause.
constexpr int kBusyTimeoutMs = 1000;

// The byte count is asked for after the text, so that it describes the UTF-8 form, and it keeps
// any NUL inside the value. SQLite owns the buffer and reuses it on the next step, hence the copy.
// NULL comes back as an empty string.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // The message belongs to the connection and later calls replace it, so it is copied at once.
    error = sqlite3_errmsg(db);
    return false;
}

Statement Prepare(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

// Looks at the name itself without following a link, so a dangling symlink counts as something in
// the way.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A name next to `path` that nothing holds yet; rename would silently replace an older broken file.
std::filesystem::path BrokenName(const std::filesystem::path& path) {
    const std::string base = path.string() + ".broken-" + std::to_string(UnixClock::Now());
    std::filesystem::path candidate = base;
    // At clock time 1700000000 the names tried end in .broken-1700000000, then
    // .broken-1700000000-2, then -3, until one is free.
    for (int n = 2; Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// A truncated or damaged file can still answer simple queries; the check walks every page.
bool CheckIntact(sqlite3* db, std::string& error) {
    const Statement check = Prepare(db, "PRAGMA quick_check", error);
    if (!check)
        return false;
    if (sqlite3_step(check.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return false;
    }
    // A healthy file gives the single row "ok"; otherwise each row describes a problem, and the
    // first is enough for the message.
    if (const std::string verdict = Text(check.get(), 0); verdict != "ok") {
        error = "damaged: " + verdict;
        return false;
    }
    return true;
}

using UnreadableRows = std::map<std::string, std::string, std::less<>>;

// Sorts each row into `entries` or `unreadable`; an unreadable row is not a failure. On false the
// maps may be partly filled, and both callers then drop them.
bool ReadEntries(sqlite3* db, const std::filesystem::path& path, PreferenceStore::Entries& entries,
                 UnreadableRows& unreadable, std::string& error) {
    const Statement select = Prepare(db, kSelectAll, error);
    if (!select)
        return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = Text(select.get(), 0);
        const std::string kind = Text(select.get(), 1);
        if (kind == "string") {
            entries.insert_or_assign(std::move(key), PreferenceStore::Value(Text(select.get(), 2)));
            continue;
        }
        const std::int64_t number = sqlite3_column_int64(select.get(), 2);
        // Text such as 'one' converts to the number 0, which would pass the range test, so the
        // stored type is tested as well. The 64-bit read matters for a value like 4294967296,
        // which sqlite3_column_int would cut down to 0.
        if (kind == "int" && sqlite3_column_type(select.get(), 2) == SQLITE_INTEGER &&
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            entries.insert_or_assign(std::move(key), PreferenceStore::Value(static_cast<int>(number)));
            continue;
        }
        Log::Warning("Preference {0} in {1} is neither a string nor a 32-bit int; ignored", key,
                     path.string());
        unreadable.insert_or_assign(std::move(key), Text(select.get(), 2));
    }
    // The loop also ends on errors such as a lock or a corrupt page. Without this test a partial
    // read would look like a store with fewer preferences.
    if (step != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

bool HasPrefsTable(sqlite3* db) {
    std::string error;
    const Statement query =
        Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", error);
    return query && sqlite3_step(query.get()) == SQLITE_ROW;
}

// Makes what was written to `file` survive a power loss before the file is given its final name.
bool SyncFile(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        // errno is read before close, which may overwrite it.
        error = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

// What a successful Open returns. Both statements stay null for a read-only store; WriteChanges
// returns on readOnlyReason_ before it would use them.
struct SqlitePreferenceStore::Database {
    DatabaseHandle db;  // declared first so that it is closed after the statements are finalized
    Statement upsert;
    Statement remove;
};

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec)) {
        // Someone's folder, never a store that broke: it is not renamed.
        Log::Warning("Preference store {0} is a folder, not a store file; preferences will not be saved",
                     path_.string());
        return;
    }
    // A bare file name has no parent to create. A failure here is only logged, since the open
    // below then fails and reports its own reason.
    if (const auto parent = path_.parent_path(); !parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            Log::Warning("Could not create the folder {0} for the preference store: {1}", parent.string(),
                         ec.message());
        }
    }

    std::string error;
    if (Exists(path_)) {
        // Asked before opening because SQLite quietly falls back to read-only on a write-protected
        // file, and would not notice an unwritable folder until it needs a journal.
        readOnlyReason_ = WhyNotWritable();
        if (!readOnlyReason_.empty()) {
            // A healthy file the game may not write is the player's save all the same: read it, play on, and
            // say that progress stays unsaved. Only a file that does not read as a store is moved aside.
            database_ = Open(error, true);
            if (database_) {
                Log::Warning(
                    "Preference store {0} cannot be written ({1}): the game plays on, but progress "
                    "cannot be saved",
                    path_.string(), readOnlyReason_);
                return;
            }
            // The file did not read as a store, so the reason must go: a fresh store made further
            // down would otherwise have every change refused by WriteChanges.
            readOnlyReason_.clear();
            // Open gives this text when SQLite could not open the file at all. That says nothing
            // about its contents, so the file stays where it is; other errors go on to the rename.
            if (error == kNotWritable) {
                Log::Warning("Preference store {0} cannot be read or written; preferences will not be saved",
                             path_.string());
                return;
            }
        }
    }
    if (!database_)
        database_ = Open(error, false);
    if (database_)
        return;

    // Nothing at the path means creation itself failed, for example in a missing folder, so there
    // is nothing to move aside.
    if (!Exists(path_)) {
        Log::Warning("Preference store {0} could not be created ({1}); preferences will not be saved",
                     path_.string(), error);
        return;
    }
    // A leftover journal belongs to the broken file and must go with it, or the fresh database would have it
    // played back into itself.
    const auto broken = BrokenName(path_);
    std::filesystem::rename(path_, broken, ec);
    if (ec) {
        Log::Warning(
            "Preference store {0} is unusable ({1}) and could not be moved aside ({2}); preferences "
            "will not be saved",
            path_.string(), error, ec.message());
        return;
    }
    // The suffix goes behind the new name, as in prefs.sqlite.broken-1700000000-journal, which is
    // where SQLite looks for the journal when the broken file is opened.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path sidecar = path_.string() + suffix;
        if (Exists(sidecar))
            std::filesystem::rename(sidecar, broken.string() + suffix, ec);
    }

    // Kept apart from `error`, because both warnings below still report why the old file was
    // unusable.
    std::string retryError;
    database_ = Open(retryError, false);
    if (database_) {
        Log::Warning("Preference store {0} is unusable ({1}); moved it to {2} and started a fresh one",
                     path_.string(), error, broken.string());
    } else {
        Log::Warning(
            "Preference store {0} is unusable ({1}); moved it to {2}, but a fresh one could not be "
            "created ({3}); preferences will not be saved",
            path_.string(), error, broken.string(), retryError);
    }
}

std::string SqlitePreferenceStore::WhyNotWritable() const {
    // access() asks the kernel with the caller's rights, so a read-only mount stops root here too.
    if (::access(path_.c_str(), W_OK) != 0)
        return std::string("the file is not writable: ") + std::strerror(errno);
    // Every flush makes a rollback journal beside the file.
    const std::filesystem::path parent = path_.parent_path().empty() ? "." : path_.parent_path();
    if (::access(parent.c_str(), W_OK) != 0)
        return "the folder " + parent.string() + " is not writable: " + std::strerror(errno);
    return {};
}

// Defined here because the header only declares Database, and deleting it through unique_ptr needs
// the complete type.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

// Returns a database that passed every step, or null with `error` set; an early return closes the
// handle through Database's destructor. The rows go into local maps first, so a failed read leaves
// the store's entries alone. Read-only mode skips the journal mode, the table creation and the two
// write statements.
std::unique_ptr<SqlitePreferenceStore::Database> SqlitePreferenceStore::Open(std::string& error,
                                                                             bool readOnly) {
    auto database = std::make_unique<Database>();
    sqlite3* raw = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path_.c_str(), &raw, flags, nullptr);
    database->db.reset(raw);  // a failed open still hands out a handle that must be closed
    if (rc != SQLITE_OK) {
        // Without a handle, as when memory runs out, there is no connection to ask, so the text
        // comes from the result code.
        error = readOnly && (rc == SQLITE_CANTOPEN || rc == SQLITE_PERM) ? kNotWritable
                : raw                                                    ? sqlite3_errmsg(raw)
                                                                         : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3* db = database->db.get();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // The first statement is the first to read the file; garbage shows up here as "file is not a database".
    if (!readOnly && !Execute(db, "PRAGMA journal_mode = DELETE", error))
        return nullptr;
    // This setting belongs to the connection and is not stored in the file, so it is made on each
    // open.
    if (!Execute(db, "PRAGMA synchronous = FULL", error))
        return nullptr;
    // Comes before the table creation, so that a damaged file is not written to by it.
    if (!CheckIntact(db, error))
        return nullptr;
    // Catches SQLite's silent fallback to read-only where WhyNotWritable found no obstacle.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    if (!readOnly && !Execute(db, kCreateTable, error))
        return nullptr;

    Entries entries;
    UnreadableRows unreadable;
    // A read-only file without the table (an empty file) holds no entries; it is not broken.
    if ((!readOnly || HasPrefsTable(db)) && !ReadEntries(db, path_, entries, unreadable, error))
        return nullptr;
    ReplaceEntries(std::move(entries), std::move(unreadable));
    if (readOnly)
        return database;  // nothing is ever written through it
    database->upsert = Prepare(db, kUpsert, error);
    if (!database->upsert)
        return nullptr;
    database->remove = Prepare(db, kDelete, error);
    if (!database->remove)
        return nullptr;
    return database;
}

// True means that all changes are committed or that there were none. Without a database the answer
// is false even for an empty list, while a read-only store answers true for one.
bool SqlitePreferenceStore::WriteChanges(const std::vector<Change>& changes) {
    if (!database_) {
        if (!changes.empty())
            Log::Warning("Preferences not saved: no usable store at {0}", path_.string());
        return false;
    }
    if (changes.empty())
        return true;
    if (!readOnlyReason_.empty()) {
        Log::Warning("Progress not saved: the preference store {0} cannot be written ({1})", path_.string(),
                     readOnlyReason_);
        return false;
    }
    sqlite3* db = database_->db.get();
    std::string error;

    // Autocommit is off only inside a transaction. BEGIN may have failed, and some errors make
    // SQLite roll back by itself, so a ROLLBACK is sent only when one is still open.
    const auto fail = [&](const std::string& message) {
        if (sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Warning("Could not save preferences to {0}: {1}", path_.string(), message);
        return false;
    };
    // Takes the write lock at the start, so a file locked by another process fails here, after
    // waiting up to kBusyTimeoutMs, and not halfway through the changes.
    if (!Execute(db, "BEGIN IMMEDIATE", error))
        return fail(error);
    for (const auto& change : changes) {
        // A change without a value is a deletion. Deleting a key that has no row still ends in
        // SQLITE_DONE, so it is no error.
        sqlite3_stmt* statement = change.value ? database_->upsert.get() : database_->remove.get();
        sqlite3_bind_text64(statement, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (change.value) {
            if (const auto* text = std::get_if<std::string>(&*change.value)) {
                sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
                // data() of an empty string is not null, so "" is stored as empty text and not as
                // NULL, which the column refuses.
                sqlite3_bind_text64(statement, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
            } else {
                sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(statement, 3, std::get<int>(*change.value));
            }
        }
        const int step = sqlite3_step(statement);
        const std::string stepError = step == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
        // The bindings point into `changes`; drop them before it goes away.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (step != SQLITE_DONE)
            return fail(stepError);
    }
    // A reader in another process can still make COMMIT fail as busy. The transaction then stays
    // open, and `fail` rolls it back.
    if (!Execute(db, "COMMIT", error))
        return fail(error);
    return true;
}

}  // namespace Engine

namespace Engine {

// Unlike a read-only Open, this does not ask HasPrefsTable first, so a file without the table is
// an error and not an empty result. Unreadable rows are logged and left out.
std::optional<PreferenceStore::Entries> SqlitePreferenceStore::ReadFile(const std::filesystem::path& path,
                                                                        std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Takes ownership before the result is tested, so a failed open is closed too.
    const DatabaseHandle db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    Entries entries;
    UnreadableRows unreadable;
    if (!CheckIntact(db.get(), error) || !ReadEntries(db.get(), path, entries, unreadable, error))
        return std::nullopt;
    return entries;
}

bool SqlitePreferenceStore::CopyTo(const std::filesystem::path& target, std::string& error) const {
    if (!database_) {
        error = "the store has no file";
        return false;
    }
    std::error_code ec;
    // Tested up front because the rename at the end would silently replace an existing file.
    if (std::filesystem::exists(target, ec)) {
        error = "a file is in the way";
        return false;
    }
    // Built under another name and renamed when complete, so that a copy with the final name is whole.
    const std::filesystem::path partial = target.string() + ".partial";
    // VACUUM INTO refuses a file that already has contents, so the remains of an interrupted copy
    // are cleared first.
    std::filesystem::remove(partial, ec);
    const Statement vacuum = Prepare(database_->db.get(), "VACUUM INTO ?1", error);
    if (!vacuum)
        return false;
    // Bound with SQLITE_STATIC, so this string must outlive the step. Binding also spares the path
    // any quoting.
    const std::string name = partial.string();
    sqlite3_bind_text(vacuum.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (sqlite3_step(vacuum.get()) != SQLITE_DONE) {
        error = sqlite3_errmsg(database_->db.get());
        std::filesystem::remove(partial, ec);
        return false;
    }
    if (!SyncFile(partial, error)) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    // Both names are in the same folder, so this is a single step with no copying.
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace Engine
