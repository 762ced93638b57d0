#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

// The preference store of the desktop game: one SQLite file, read whole on construction.
//
// The file holds a single table that a tester can read and edit with the sqlite3 shell:
//
//   CREATE TABLE prefs (
//       key   TEXT PRIMARY KEY NOT NULL,
//       kind  TEXT NOT NULL CHECK (kind IN ('string', 'int')),
//       value NOT NULL
//   );
//
// `kind` 'string': `value` is TEXT (the saved-game documents are JSON text). `kind` 'int': `value` is an
// INTEGER in the 32-bit signed range. `value` deliberately has no declared type, so SQLite never turns a
// string that looks like a number into one. Rows with another kind or an int value that is not such an
// integer are skipped with a warning and left in the file untouched.
//
//   sqlite3 prefs.sqlite "SELECT key, kind, length(value) FROM prefs"
//   sqlite3 prefs.sqlite "UPDATE prefs SET value = 1 WHERE key = 'legal.tos'"
//
// Edits only reach a running game when it next starts. Every flush is one transaction with synchronous=FULL
// and a rollback journal, so a flush that returned is on disk and a killed process leaves all old or all new
// contents behind.
//
// A file that cannot be used (not a database, damaged) is never deleted: it is renamed to
// "<path>.broken-<unix seconds>" with one warning, and a fresh store is made at the path. If even that fails,
// the entries live in memory only and every flush logs a warning. A healthy file that may not be written
// (its mode, a read-only folder or mount) is opened read-only instead: everything reads, nothing is renamed,
// and every flush says why nothing could be saved. A folder at the path is left alone and nothing is saved.
class SqlitePreferenceStore : public PreferenceStore {
public:
    explicit SqlitePreferenceStore(std::filesystem::path path);
    ~SqlitePreferenceStore() override;

    const std::filesystem::path& Path() const { return path_; }
    // A bare file name lives in the working folder.
    std::optional<std::filesystem::path> Folder() const override {
        return path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    }
    // False when the file could not be used, or only read, and flushes go nowhere.
    bool IsPersistent() const { return database_ != nullptr && readOnlyReason_.empty(); }
    // Why a healthy file is only read (empty when it is written, or when there is no file).
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }

    // A whole, consistent copy of the file as it is on disk now (what the last flush wrote), made at
    // `target`, which must not exist. False, with the reason, when no copy was made.
    bool CopyTo(const std::filesystem::path& target, std::string& error) const;

    // Every entry of another store file, read without changing it (no table is created, nothing is moved
    // aside). Nothing, with the reason, when it is missing, not a database, damaged or has no prefs table.
    static std::optional<Entries> ReadFile(const std::filesystem::path& path, std::string& error);

protected:
    bool WriteChanges(const std::vector<Change>& changes) override;

private:
    struct Database;

    std::unique_ptr<Database> Open(std::string& error, bool readOnly);
    // Why the file or its folder cannot be written by this process, or empty.
    std::string WhyNotWritable() const;

    std::filesystem::path path_;
    std::string readOnlyReason_;
    std::unique_ptr<Database> database_;
};

}  // namespace Engine
