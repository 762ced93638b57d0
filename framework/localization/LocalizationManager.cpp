/*
 * Turns text keys into the player's text. At Start the manager asks a resolver under its object
 * for the language, and from then on GetLoca searches the collections of that language, falls back
 * to the key and fills in placeholders. The settings-based resolver must have run Awake before
 * Resolve, or it can only answer with its default.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Localization {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty())
        return;
    // The search resumes behind the inserted text, so a value that contains its own placeholder
    // does not loop forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::string LocaVariable::Text() const {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value))
        return Engine::ToText(*d);
    return std::get<std::string>(value);
}

void SettingsLocalizationLanguageResolver::Awake() {
    settings_ = Services::ServiceContainer::Get<Settings::SettingsManager>();
}

std::int32_t SettingsLocalizationLanguageResolver::Resolve() const {
    if (!settings_ || !settings_->HasSettingsValue(settingsKey))
        return defaultLanguage;
    return settings_->GetValueInt(settingsKey);
}

void LocalizationManager::Start() {
    // Started after every service exists, so the settings defaults are already written.
    const auto* resolver = gameObject().GetComponentInChildren<LocalizationLanguageResolver>();
    language_ = resolver != nullptr ? resolver->Resolve() : English;
}

const LocalizationItem* LocalizationManager::FindLoca(const std::string& locaKey,
                                                      std::int32_t language) const {
    // Several collections may share a language; a miss in one moves on to the next.
    for (const auto& ref : localizationCollections) {
        const LocalizationCollection* collection = ref.Get();
        if (collection == nullptr || collection->language != language)
            continue;
        if (const LocalizationItem* item = collection->Find(locaKey))
            return item;
    }
    return nullptr;
}

// An item with an empty value counts as missing, so the player sees the key rather than a blank.
std::string LocalizationManager::GetLoca(const std::string& locaKey) const {
    const LocalizationItem* item = FindLoca(locaKey, language_);
    return item != nullptr && !item->locaValue.empty() ? item->locaValue : locaKey;
}

std::string LocalizationManager::GetLoca(const std::string& locaKey,
                                         const std::vector<LocaVariable>& variables) const {
    std::string text = GetLoca(locaKey);
    // Variables are applied in list order, each to the whole text: with level = 7, "{level} and
    // {level}" becomes "7 and 7". Placeholders without a variable stay as they are.
    for (const auto& variable : variables) ReplaceAll(text, "{" + variable.name + "}", variable.Text());
    return text;
}

APIARY_REGISTER_COMPONENT(LocalizationManager);
APIARY_REGISTER_COMPONENT(LocalizationLanguageResolver);
APIARY_REGISTER_COMPONENT(SettingsLocalizationLanguageResolver);

}  // namespace Modules::Framework::Localization
