#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Localization {
class LocalizationManager;
}

namespace Modules::Framework::Settings {

class SettingsManager;

// A row of the tabbed settings popup: a label from a text key. The localization service is looked up when the
// row starts, the settings service whenever it becomes active; rows that follow a setting or a button listen
// only while they are active.
class SettingsItem : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Text> text;
    std::string locaKey;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    template <class V>
    void Visit(V& v) {
        v("text", text);
        v("locaKey", locaKey);
    }

protected:
    Localization::LocalizationManager* localization() const { return localization_.Get(); }
    SettingsManager* settings() const { return settings_.Get(); }

    // Calls `onChange` after every write of `key` until StopFollowing (at the latest when deactivated).
    void Follow(std::string key, std::function<void()> onChange);
    void StopFollowing();
    // Calls `onTap` for every tap of `button` until the row is deactivated.
    void ListenToButton(UI::Widgets::StateButton* button, std::function<void()> onTap);

private:
    Engine::Ref<Localization::LocalizationManager> localization_;
    Engine::Ref<SettingsManager> settings_;
    Engine::Ref<SettingsManager> followed_;
    Engine::Event<std::string>::Id subscription_ = 0;
    Engine::Ref<UI::Widgets::StateButton> listenedButton_;
};

}  // namespace Modules::Framework::Settings
