#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class SqlitePreferenceStore;

// One kept copy of a store file: "<store file>.backup-<unix seconds>" beside it ("-2", "-3", ... when two
// are made in the same second).
struct StoreBackup {
    std::filesystem::path file;
    std::int64_t unixTime = 0;
};

// The rotating backups of a preference store file. Each is a whole, consistent copy of the file as the last
// flush left it; at most kKept are kept, the oldest being dropped when a new one is made.
class StoreBackups {
public:
    static constexpr std::size_t kKept = 5;
    // One a game day: a day's backup is due when the newest is at least this old (Unix seconds).
    static constexpr std::int64_t kInterval = 24 * 60 * 60;

    // The backups of `store`, newest first (number 1 is the newest).
    static std::vector<StoreBackup> List(const std::filesystem::path& store);

    // Copies the store now and drops the oldest backups beyond kKept. Nothing, with the reason, when no copy
    // could be made.
    static std::optional<StoreBackup> Make(const SqlitePreferenceStore& store, std::string& error);

    // The day's backup: made only when the store holds any entry and there is no backup of the last
    // kInterval seconds. Nothing when none was due, or (with the reason in `error`) when it failed.
    static std::optional<StoreBackup> MakeDaily(const SqlitePreferenceStore& store, std::string& error);
};

}  // namespace Engine
