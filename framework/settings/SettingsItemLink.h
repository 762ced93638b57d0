#pragma once

#include <string>

#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "framework/settings/SettingsItem.h"
#include "framework/settings/SystemBrowser.h"

namespace Modules::Framework::Settings {

// A settings row that opens a web page (the address is a text, so each language can have its own page).
class SettingsItemLink : public SettingsItem {
public:
    Engine::ObjectRef<Engine::Text> textButton;
    std::string locaKeyButton;
    std::string locaKeyUrl;

    // Not authored: tests put a launcher of their own in.
    SystemBrowser browser;

    void Start() override;
    // Opens GetLoca(locaKeyUrl) in the system's browser; answers whether the browser was started.
    bool OpenLink();

    template <class V>
    void Visit(V& v) {
        SettingsItem::Visit(v);
        v("textButton", textButton);
        v("locaKeyButton", locaKeyButton);
        v("locaKeyUrl", locaKeyUrl);
    }
};

}  // namespace Modules::Framework::Settings
