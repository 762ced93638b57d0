#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The form in which an entry is stored. An entry is either a string or an int, never both.
enum class PreferenceKind { None, String, Int };

// The key/value store that holds the player's saved progress and settings. Reads and writes only touch the
// in-memory entries; `Flush()` hands every change made since the last successful flush to the backing store
// as one unit, so an interrupted flush leaves either all old or all new contents behind. Nothing is written
// on destruction: changes that were never flushed are gone. Meant for the main thread.
class PreferenceStore {
public:
    using Value = std::variant<std::string, int>;
    using Entries = std::map<std::string, Value, std::less<>>;

    virtual ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    PreferenceKind Kind(std::string_view key) const;
    // A missing entry, or one stored in the other form, gives the default and stays as it is.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Replaces whatever the key held, whatever its form.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    // Every key, in ascending order.
    std::vector<std::string> Keys() const;
    // Every entry, as the store holds it now.
    const Entries& AllEntries() const { return entries_; }
    // Entries the backing store holds in a form that is neither a string nor an int, as text: they read as
    // missing, and their owner decides whether to keep them aside before writing over the key.
    const std::map<std::string, std::string, std::less<>>& Unreadable() const { return unreadable_; }
    // Makes `entries` the whole contents: every key it lacks is deleted. Reaches the backing store with the
    // next flush, in the same single unit as any other change.
    void ReplaceAll(Entries entries);
    // Writes the pending changes. Failures are logged, never thrown; the changes then stay pending and the
    // next flush tries again. Returns whether the backing store now holds everything.
    bool Flush();
    // The folder beside the save, where the game keeps the files that go with it (event logs, reminders);
    // none for a store with nothing behind it.
    virtual std::optional<std::filesystem::path> Folder() const { return std::nullopt; }

    // The store the game uses. The app installs one at start-up, tests install their own. Asking when none is
    // installed is a programming error (std::logic_error). A store that is destroyed uninstalls itself.
    static PreferenceStore& Current();
    static bool HasCurrent();
    static void SetCurrent(PreferenceStore* store);

    // Where the game keeps its store: `override` when given (the --store option), else $APIARY_STORE, else
    // $XDG_DATA_HOME/apiary/prefs.sqlite, else ~/.local/share/apiary/prefs.sqlite.
    static std::filesystem::path DefaultPath(
        const std::optional<std::filesystem::path>& override = std::nullopt);

protected:
    // One key's new state; no value means the key was deleted.
    struct Change {
        std::string key;
        std::optional<Value> value;
    };

    PreferenceStore() = default;

    // Writes all changes as one unit, or none of them and returns false.
    virtual bool WriteChanges(const std::vector<Change>& changes) = 0;

    // Replaces the entries with those read from the backing store; nothing counts as changed afterwards.
    void ReplaceEntries(Entries entries, std::map<std::string, std::string, std::less<>> unreadable = {});

private:
    Entries entries_;
    std::map<std::string, std::string, std::less<>> unreadable_;
    std::set<std::string, std::less<>> changed_;
};

}  // namespace Engine
