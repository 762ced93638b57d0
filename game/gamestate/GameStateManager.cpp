#include "game/gamestate/GameStateManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/utilities/UnixTime.h"

namespace Modules::Game::GameState::Managers {

APIARY_REGISTER_COMPONENT(GameStateManager);

void GameStateManager::Awake() {
    Engine::Log::Info("AWAKE GAMESTATEMANAGER");
    Load();
}

void GameStateManager::OnApplicationPause(bool paused) {
    if (paused)
        Save();
}

void GameStateManager::OnApplicationQuit() {
    Save();
}

void GameStateManager::Load() {
    ForEachDocument([this](const char* key, auto& record) {
        record = this->template Load<std::remove_cvref_t<decltype(record)>>(key);
    });
    loaded_ = true;
}

bool GameStateManager::Save() {
    if (!loaded_) {
        Engine::Log::Warning("Game state not saved: it was never loaded, and the save on disk is kept");
        return false;
    }
    ForEachDocument([this](const char* key, const auto& record) { this->Save(key, record); });
    if (Engine::PreferenceStore::Current().Flush())
        return true;
    Engine::Log::Warning("Game state not saved; the previous save is kept and the next save tries again");
    return false;
}

std::string GameStateManager::StoredText(const std::string& prefsKey) {
    Engine::PreferenceStore& store = Engine::PreferenceStore::Current();
    // A row of the wrong kind would otherwise read as no document and be written over at the next save.
    std::optional<std::string> wrongKind;
    if (store.Kind(prefsKey) == Engine::PreferenceKind::Int) {
        wrongKind = std::to_string(store.GetInt(prefsKey));
    } else if (const auto it = store.Unreadable().find(prefsKey);
               it != store.Unreadable().end() && !store.HasKey(prefsKey)) {
        wrongKind = it->second;
    }
    if (wrongKind) {
        Engine::ContentReport report;
        report.Add(Engine::ContentError{prefsKey, "", "", "a document (a string entry)",
                                        "an entry of another kind"});
        SetAsideUnreadable(prefsKey, *wrongKind, report);
        return {};
    }
    return store.GetString(prefsKey);
}

void GameStateManager::StoreText(const std::string& prefsKey, const std::string& text) {
    Engine::PreferenceStore::Current().SetString(prefsKey, text);
}

void GameStateManager::SetAsideUnreadable(const std::string& prefsKey, const std::string& text,
                                          const Engine::ContentReport& report) {
    Engine::Log::Warning("Failed to load json: {0}", prefsKey);
    Engine::Log::Info("{0}", report.ToString());
    // The next save writes a fresh record over the key. Keep the only copy of the player's progress where a
    // tester can still reach it; it goes to disk in the same flush that overwrites the key.
    Engine::PreferenceStore& store = Engine::PreferenceStore::Current();
    const std::string stem = prefsKey + ".broken-" + std::to_string(Framework::Utilities::UnixTime::now());
    std::string aside = stem;
    for (int n = 2; store.HasKey(aside); ++n) aside = stem + "-" + std::to_string(n);
    store.SetString(aside, text);
    Engine::Log::Info("Kept the unreadable document {0} as {1}", prefsKey, aside);
}

}  // namespace Modules::Game::GameState::Managers
