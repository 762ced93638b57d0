#pragma once

#include <vector>

#include "engine/data/ObjectRef.h"
#include "framework/settings/SettingsItemToggle.h"
#include "framework/ui/widgets/TabViewContent.h"

namespace Modules::Framework::Settings {

// The languages page of the tabbed settings popup: one toggle row per language.
class SettingsListLanguages : public UI::Widgets::TabViewContent {
public:
    std::vector<Engine::ObjectRef<SettingsItemToggle>> settingsItems;

    template <class V>
    void Visit(V& v) {
        TabViewContent::Visit(v);
        v("settingsItems", settingsItems);
    }
};

}  // namespace Modules::Framework::Settings
