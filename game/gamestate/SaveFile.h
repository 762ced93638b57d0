#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/prefs/PreferenceStore.h"

namespace Modules::Game::GameState {

// The player's whole save as one readable JSON file, to carry it to another machine or keep it aside:
//
//   {"format": "apiary-save", "version": 1, "exportedAt": <unix seconds>,
//    "documents": {"currencies": {...}, ..., "tracking": {...}},
//    "settings": {"settings_sound": 1, "settings_language": "en", ...}}
//
// Documents are written as the game reads them; settings keep their form (an integer or a string).
class SaveFile {
public:
    static constexpr const char* kFormat = "apiary-save";
    static constexpr int kVersion = 1;

    // The preference keys, besides the documents, that belong to a save: the player's settings, legal
    // consent and scheduled reminders.
    static const std::vector<std::string>& SettingKeys();

    // The save held in `entries`. A stored document that does not read, and any key that is neither a
    // document nor a setting (the kept-aside copies "<key>.broken-<time>" among them), is left out and
    // named in `leftOut`.
    static Engine::Json Export(const Engine::PreferenceStore::Entries& entries, std::int64_t exportedAt,
                               std::vector<std::string>& leftOut);

    // Reads a whole export: every document through its record, every member known, every setting a known
    // key with a string or 32-bit integer. The entries it holds, documents as the game writes them; or
    // nothing, with the first problem in `error`. A document or setting the file lacks has no entry.
    static std::optional<Engine::PreferenceStore::Entries> Import(const std::string& text,
                                                                  std::string& error);

    // True for the keys that a save replaces: the documents and the settings.
    static bool BelongsToSave(const std::string& key);
};

}  // namespace Modules::Game::GameState
