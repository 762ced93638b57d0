/*
 * Reads and writes settings in the current PreferenceStore and tells listeners which key was
 * written. The setters store the value and then call Persist, which flushes and raises onChange
 * even if the value is the same as before. Awake gathers the resolvers first, because
 * WriteDefaults asks them for values. Entries written past this class are seen by the getters but
 * raise no onChange.
 */
#include "framework/settings/SettingsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/prefs/PreferenceStore.h"

namespace Modules::Framework::Settings {

void SettingsManager::Awake() {
    for (auto* resolver : gameObject().GetComponentsInChildren<SettingsResolver>(true))
        resolvers_.emplace_back(resolver);
    WriteDefaults();
}

void SettingsManager::WriteDefaults() {
    for (const SettingsData& data : defaultSettings) {
        // An entry of any type counts, so a stored value is kept and its resolver is not asked.
        if (Store().HasKey(data.settingsKey))
            continue;
        switch (data.settingsDataType) {
            case SettingsDataType::String: {
                // Null both when no resolver has the key and when the first one found is of
                // another type; the default from the data is used then.
                auto* r = FindResolver<SettingsResolverString>(data.settingsKey);
                SetValue(data.settingsKey, r != nullptr ? r->Resolve() : data.settingsValue);
                break;
            }
            case SettingsDataType::Integer: {
                auto* r = FindResolver<SettingsResolverInteger>(data.settingsKey);
                SetValueInt(data.settingsKey, r != nullptr ? r->Resolve() : data.settingsValueInt);
                break;
            }
            case SettingsDataType::Boolean: {
                auto* r = FindResolver<SettingsResolverBoolean>(data.settingsKey);
                SetSettingEnabled(data.settingsKey, r != nullptr ? r->Resolve() : data.settingsValueBoolean);
                break;
            }
        }
    }
}

Engine::PreferenceStore& SettingsManager::Store() const {
    return Engine::PreferenceStore::Current();
}

void SettingsManager::Persist(const std::string& key) {
    // Written through at once; a failed flush keeps the change pending and is logged by the store.
    Store().Flush();
    // Raised after the store holds the value, so a handler that reads the key back gets the new
    // state.
    onChange.Raise(key);
}

bool SettingsManager::IsSettingEnabled(const std::string& key) const {
    // 1 gives true; 0, -1 and a missing entry give false.
    return Store().GetInt(key, 0) > 0;
}

void SettingsManager::SetSettingEnabled(const std::string& key, bool enabled) {
    Store().SetInt(key, enabled ? 1 : 0);
    Persist(key);
}

std::optional<std::string> SettingsManager::GetValue(const std::string& key) const {
    // The check keeps a number from being read as text and also covers a missing key.
    if (Store().Kind(key) != Engine::PreferenceKind::String)
        return std::nullopt;
    return Store().GetString(key);
}

void SettingsManager::SetValue(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
    Persist(key);
}

std::int32_t SettingsManager::GetValueInt(const std::string& key) const {
    return Store().GetInt(key, 0);
}

void SettingsManager::SetValueInt(const std::string& key, std::int32_t value) {
    Store().SetInt(key, value);
    Persist(key);
}

bool SettingsManager::HasSettingsValue(const std::string& key) const {
    return Store().HasKey(key);
}

// The first match in gathering order wins, and empty references are skipped.
SettingsResolver* SettingsManager::FindResolver(const std::string& key) const {
    for (const auto& r : resolvers_) {
        if (r && r->settingsKey == key)
            return r.Get();
    }
    return nullptr;
}

APIARY_REGISTER_COMPONENT(SettingsManager);
APIARY_REGISTER_COMPONENT(SettingsResolverBoolean);
APIARY_REGISTER_COMPONENT(SettingsResolverInteger);
APIARY_REGISTER_COMPONENT(SettingsResolverString);
APIARY_REGISTER_COMPONENT(LanguageSettingsResolver);

}  // namespace Modules::Framework::Settings
