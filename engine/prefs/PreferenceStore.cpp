/*
 * Keeps preferences in an in-memory map, together with the set of keys touched since the last
 * successful flush. Setters, deletion and ReplaceAll add to that set; Flush looks each key up
 * again, hands the resulting batch to the subclass's WriteChanges and clears the set only on
 * success. Loading through ReplaceEntries leaves nothing pending. Separately, one process-wide
 * pointer names the current store, and DefaultPath picks a file location from the environment.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cstdlib>
#include <stdexcept>

namespace Engine {

namespace {

// The slot does not own the store: whoever installed it must keep it alive, and the destructor
// only clears the pointer.
PreferenceStore*& CurrentSlot() {
    static PreferenceStore* current = nullptr;
    return current;
}

// An empty variable counts as unset, so DefaultPath falls through to its next choice.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

}  // namespace

PreferenceStore::~PreferenceStore() {
    if (CurrentSlot() == this)
        CurrentSlot() = nullptr;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

PreferenceKind PreferenceStore::Kind(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return PreferenceKind::None;
    return std::holds_alternative<int>(it->second) ? PreferenceKind::Int : PreferenceKind::String;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return std::string(defaultValue);
    // get_if yields null when the entry holds the other form, so a mismatch leads to the default
    // and not to an exception.
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return defaultValue;
    const auto* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    entries_.insert_or_assign(std::string(key), Value(std::string(value)));
    changed_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    entries_.insert_or_assign(std::string(key), Value(value));
    changed_.emplace(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    entries_.erase(it);
    changed_.emplace(key);
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, value] : entries_) keys.push_back(key);
    return keys;
}

bool PreferenceStore::Flush() {
    std::vector<Change> changes;
    changes.reserve(changed_.size());
    for (const auto& key : changed_) {
        const auto it = entries_.find(key);
        // The batch carries final states, not a history: a key set to 1 and then to 2 yields one
        // change holding 2, and a key set and then deleted yields one change without a value.
        changes.push_back({key, it == entries_.end() ? std::nullopt : std::optional<Value>(it->second)});
    }
    if (!WriteChanges(changes))
        return false;
    changed_.clear();
    return true;
}

void PreferenceStore::ReplaceAll(Entries entries) {
    // Old keys must be marked before the entries are replaced. With a and b held and b and c
    // coming in, all three become pending, and the next flush reports a as deleted because its
    // lookup fails.
    for (const auto& [key, value] : entries_) changed_.insert(key);
    for (const auto& [key, value] : entries) changed_.insert(key);
    entries_ = std::move(entries);
}

void PreferenceStore::ReplaceEntries(Entries entries,
                                     std::map<std::string, std::string, std::less<>> unreadable) {
    entries_ = std::move(entries);
    unreadable_ = std::move(unreadable);
    changed_.clear();
}

PreferenceStore& PreferenceStore::Current() {
    if (CurrentSlot() == nullptr)
        throw std::logic_error("No preference store installed");
    return *CurrentSlot();
}

bool PreferenceStore::HasCurrent() {
    return CurrentSlot() != nullptr;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    CurrentSlot() = store;
}

std::filesystem::path PreferenceStore::DefaultPath(const std::optional<std::filesystem::path>& override) {
    if (override && !override->empty())
        return *override;
    if (const auto store = Environment("APIARY_STORE"))
        return *store;
    const std::filesystem::path file = std::filesystem::path("apiary") / "prefs.sqlite";
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (const auto data = Environment("XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute()) {
        return std::filesystem::path(*data) / file;
    }
    // Without HOME the base is an empty path, so the result is relative to the working directory.
    const std::filesystem::path home = Environment("HOME").value_or("");
    return home / ".local" / "share" / file;
}

}  // namespace Engine
