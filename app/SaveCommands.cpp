/*
 * Carries out one save option on the store file and turns the outcome into an exit code. An export
 * or a listing leaves the store's entries alone, while an import or a restore first reads its
 * whole source, then has OpenForReplacing back up the current entries, and last lets Write put the
 * new ones in. That order keeps the save intact on failure, since a source that cannot be read
 * ends the command before the store is opened. OpenForReplacing and Write print their own errors,
 * so a caller that gets null or false just returns 1.
 */
#include "app/SaveCommands.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/UnixClock.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreBackups.h"
#include "game/gamestate/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using Modules::Game::GameState::SaveFile;

// Formats seconds since 1970 in UTC, whatever the machine's time zone: 1700000000 gives
// "2023-11-14 22:13:20 UTC", 23 characters and the closing zero in a buffer of 32.
std::string UtcTime(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

// Written under another name and renamed when complete, so that FILE is never half a save.
bool WriteWhole(const fs::path& file, const std::string& text, std::string& error) {
    // The suffix goes after the full name (save.json becomes save.json.partial), so both names lie
    // in one folder and the rename need not cross file systems.
    const fs::path partial = file.string() + ".partial";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream << text;
        // Closed before the check because buffered text may reach the disk only here; a full disk
        // would otherwise show up in the destructor, which reports nothing.
        stream.close();
        if (!stream) {
            error = "cannot write " + partial.string();
            std::error_code ec;
            fs::remove(partial, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    if (ec) {
        // The message is taken first, as the remove below reuses ec and overwrites it.
        error = ec.message();
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

int Export(const fs::path& store, const fs::path& file, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto entries = Engine::SqlitePreferenceStore::ReadFile(store, error);
    if (!entries) {
        err << "apiary: --export-save: cannot read the save " << store.string() << ": " << error << "\n";
        return 1;
    }
    std::vector<std::string> leftOut;
    const Engine::Json save = SaveFile::Export(*entries, Engine::UnixClock::Now(), leftOut);
    if (!WriteWhole(file, save.dump(2) + "\n", error)) {
        err << "apiary: --export-save: cannot write " << file.string() << ": " << error << "\n";
        return 1;
    }
    // Keys left out are reported but are no failure: the file is already complete and the exit
    // code stays 0.
    for (const auto& key : leftOut) err << "apiary: --export-save: left out " << key << "\n";
    out << "Exported " << save["documents"].size() << " documents and " << save["settings"].size()
        << " settings from " << store.string() << " to " << file.string() << "\n";
    return 0;
}

// Opens the store to be replaced and keeps what it holds as a backup first.
std::unique_ptr<Engine::SqlitePreferenceStore> OpenForReplacing(const fs::path& path, const char* command,
                                                                std::ostream& out, std::ostream& err) {
    auto store = std::make_unique<Engine::SqlitePreferenceStore>(path);
    if (!store->IsPersistent()) {
        err << "apiary: " << command << ": the save " << path.string()
            << " cannot be written; nothing changed\n";
        return nullptr;
    }
    // An empty store has nothing to keep, so an import into a new path makes no backup.
    if (store->AllEntries().empty())
        return store;
    std::string error;
    const auto backup = Engine::StoreBackups::Make(*store, error);
    if (!backup) {
        err << "apiary: " << command << ": the save could not be backed up (" << error
            << "); nothing changed\n";
        return nullptr;
    }
    out << "The save it replaces is backup 1: " << backup->file.string() << "\n";
    return store;
}

bool Write(Engine::SqlitePreferenceStore& store, Engine::PreferenceStore::Entries entries,
           const char* command, std::ostream& err) {
    // The new set takes the place of the old one, so a key to be kept must already be in entries;
    // Flush then tells whether the set was written.
    store.ReplaceAll(std::move(entries));
    if (store.Flush())
        return true;
    err << "apiary: " << command << ": the save could not be written; it is unchanged\n";
    return false;
}

int Import(const fs::path& storePath, const fs::path& file, std::ostream& out, std::ostream& err) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // A file that did not open fails here. An empty one passes, since inserting nothing marks text
    // as failed and not stream, and is left for SaveFile::Import to judge.
    if (!stream) {
        err << "apiary: --import-save: cannot read " << file.string() << "\n";
        return 1;
    }
    std::string error;
    auto imported = SaveFile::Import(text.str(), error);
    if (!imported) {
        err << "apiary: --import-save: " << file.string()
            << " was not imported, the save is unchanged: " << error << "\n";
        return 1;
    }
    const auto store = OpenForReplacing(storePath, "--import-save", out, err);
    if (!store)
        return 1;
    // What is no part of a save (the kept copies of unreadable documents) stays as it is.
    for (const auto& [key, value] : store->AllEntries()) {
        if (!SaveFile::BelongsToSave(key))
            imported->insert_or_assign(key, value);
    }
    if (!Write(*store, std::move(*imported), "--import-save", err))
        return 1;
    out << "Imported " << file.string() << " into " << storePath.string() << "\n";
    return 0;
}

int ListBackups(const fs::path& store, std::ostream& out) {
    const auto backups = Engine::StoreBackups::List(store);
    if (backups.empty()) {
        out << "No backups of " << store.string() << "\n";
        return 0;
    }
    out << "Backups of " << store.string() << ", newest first:\n";
    for (std::size_t i = 0; i < backups.size(); ++i) {
        // The printed number is the index plus one, the same count from 1 that Restore takes.
        out << "  " << i + 1 << "  " << UtcTime(backups[i].unixTime) << "  " << backups[i].file.string()
            << "\n";
    }
    return 0;
}

// The number counts from 1 and must not be lower, as the index is number - 1: with two backups, 2
// picks backups[1] and 3 is refused. The entries go in as the backup holds them, without the
// carrying over that Import does for keys outside a save.
int Restore(const fs::path& storePath, int number, std::ostream& out, std::ostream& err) {
    const auto backups = Engine::StoreBackups::List(storePath);
    if (number > static_cast<int>(backups.size())) {
        err << "apiary: --restore-backup: there is no backup " << number << " of " << storePath.string()
            << " (" << backups.size() << " kept; --list-backups shows them); nothing changed\n";
        return 1;
    }
    const Engine::StoreBackup chosen = backups[static_cast<std::size_t>(number - 1)];
    std::string error;
    // Read before the current save is backed up: that backup may push the chosen one out of the rotation.
    auto entries = Engine::SqlitePreferenceStore::ReadFile(chosen.file, error);
    if (!entries) {
        err << "apiary: --restore-backup: cannot read " << chosen.file.string() << ": " << error
            << "; nothing changed\n";
        return 1;
    }
    const auto store = OpenForReplacing(storePath, "--restore-backup", out, err);
    if (!store || !Write(*store, std::move(*entries), "--restore-backup", err))
        return 1;
    out << "Restored backup " << number << " of " << UtcTime(chosen.unixTime) << " into "
        << storePath.string() << "\n";
    return 0;
}

}  // namespace

// If several options are set, one runs: export before import before restore. Listing is the
// fallback and tests no option, so a call with none of them set lists the backups.
int RunSaveCommand(const AppOptions& o, std::ostream& out, std::ostream& err) {
    const fs::path store = Engine::PreferenceStore::DefaultPath(o.store);
    if (o.exportSave)
        return Export(store, *o.exportSave, out, err);
    if (o.importSave)
        return Import(store, *o.importSave, out, err);
    if (o.restoreBackup)
        return Restore(store, *o.restoreBackup, out, err);
    return ListBackups(store, out);
}
