#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/localization/LocalizationCatalogue.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Framework::Settings {
class SettingsManager;
}

namespace Modules::Framework::Localization {

// A named value for a text's placeholder: "{level}" takes the value named "level".
struct LocaVariable {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    LocaVariable(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    LocaVariable(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
    LocaVariable(std::string n, double v) : name(std::move(n)), value(v) {}
    LocaVariable(std::string n, float v) : name(std::move(n)), value(double{v}) {}
    LocaVariable(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    LocaVariable(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}

    std::string Text() const;
};

// Decides the language once at start, placed under the localization manager's object.
class LocalizationLanguageResolver : public Engine::Component {
public:
    std::int32_t defaultLanguage = 10;
    virtual std::int32_t Resolve() const { return defaultLanguage; }

    template <class V>
    void Visit(V& v) {
        v("defaultLanguage", defaultLanguage);
    }
};

// The language the player chose in the settings, or the default while there is none.
class SettingsLocalizationLanguageResolver : public LocalizationLanguageResolver {
public:
    std::string settingsKey;

    void Awake() override;
    std::int32_t Resolve() const override;

    template <class V>
    void Visit(V& v) {
        LocalizationLanguageResolver::Visit(v);
        v("settingsKey", settingsKey);
    }

private:
    Engine::Ref<Settings::SettingsManager> settings_;
};

// Every text the player reads, by key, in the language chosen at start. A key without text shows as itself.
class LocalizationManager : public Services::ServiceBehaviour {
public:
    static constexpr std::int32_t English = 10;

    std::vector<Engine::AssetRef<LocalizationCollection>> localizationCollections;
    Engine::Event<> onLanguageChange;

    void Start() override;

    std::int32_t Language() const { return language_; }
    const LocalizationItem* FindLoca(const std::string& locaKey, std::int32_t language) const;
    std::string GetLoca(const std::string& locaKey) const;
    std::string GetLoca(const std::string& locaKey, const std::vector<LocaVariable>& variables) const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("localizationCollections", localizationCollections);
    }

private:
    std::int32_t language_ = English;
};

}  // namespace Modules::Framework::Localization
