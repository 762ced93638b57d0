#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"
#include "framework/settings/SettingsData.h"
#include "framework/settings/SettingsResolver.h"

namespace Engine {
class PreferenceStore;
}

namespace Modules::Framework::Settings {

// The player's settings, one preference entry per key, written through at once. It holds no copies: every
// read goes to the store.
class SettingsManager : public Services::ServiceBehaviour {
public:
    std::vector<SettingsData> defaultSettings;
    Engine::Event<std::string> onChange;

    void Awake() override;

    bool IsSettingEnabled(const std::string& key) const;
    void SetSettingEnabled(const std::string& key, bool enabled);
    std::optional<std::string> GetValue(const std::string& key) const;
    void SetValue(const std::string& key, const std::string& value);
    std::int32_t GetValueInt(const std::string& key) const;
    void SetValueInt(const std::string& key, std::int32_t value);
    bool HasSettingsValue(const std::string& key) const;

    SettingsResolver* FindResolver(const std::string& key) const;
    // The first resolver of the key, only if it is a T.
    template <class T>
    T* FindResolver(const std::string& key) const {
        return dynamic_cast<T*>(FindResolver(key));
    }

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("defaultSettings", defaultSettings);
    }

private:
    Engine::PreferenceStore& Store() const;
    void Persist(const std::string& key);
    void WriteDefaults();

    std::vector<Engine::Ref<SettingsResolver>> resolvers_;
};

}  // namespace Modules::Framework::Settings
