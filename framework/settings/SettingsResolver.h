#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Modules::Framework::Settings {

// Computes a setting's default at run time instead of the authored value. Placed under the settings
// manager's object.
class SettingsResolver : public Engine::Component {
public:
    std::string settingsKey;

    template <class V>
    void Visit(V& v) {
        v("settingsKey", settingsKey);
    }
};

class SettingsResolverBoolean : public SettingsResolver {
public:
    bool defaultValue = false;
    virtual bool Resolve() const { return defaultValue; }

    template <class V>
    void Visit(V& v) {
        SettingsResolver::Visit(v);
        v("defaultValue", defaultValue);
    }
};

class SettingsResolverInteger : public SettingsResolver {
public:
    std::int32_t defaultValue = 0;
    virtual std::int32_t Resolve() const { return defaultValue; }

    template <class V>
    void Visit(V& v) {
        SettingsResolver::Visit(v);
        v("defaultValue", defaultValue);
    }
};

class SettingsResolverString : public SettingsResolver {
public:
    std::string defaultValue;
    virtual std::string Resolve() const { return defaultValue; }

    template <class V>
    void Visit(V& v) {
        SettingsResolver::Visit(v);
        v("defaultValue", defaultValue);
    }
};

// The language default: always English in the platform's system-language numbering.
class LanguageSettingsResolver : public SettingsResolverInteger {
public:
    static constexpr std::int32_t English = 10;
    std::int32_t Resolve() const override { return English; }
};

}  // namespace Modules::Framework::Settings
