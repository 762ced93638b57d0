#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Modules::Framework::Settings {
class SettingsManager;
}

namespace Modules::Framework::Legal {

// Tells an outside service whether the player lets it run: the setting under `settingsKey` is on.
class LegalOptOutComponent : public Engine::Component {
public:
    std::string settingsKey;

    void Awake() override;
    // False without a settings service.
    bool IsAllowed();

    template <class V>
    void Visit(V& v) {
        v("settingsKey", settingsKey);
    }

private:
    Engine::Ref<Settings::SettingsManager> settings_;
};

}  // namespace Modules::Framework::Legal
