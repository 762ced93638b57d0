#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/TabView.h"

namespace Modules::Framework::Settings {

// The tabbed settings popup: a "common" page of settings rows, a "languages" page, and the legal notes
// with the addresses of the legal service.
class SettingsPopupOld : public UI::Popups::PopupBehaviour {
public:
    static constexpr const char* kTabCommon = "common";
    static constexpr const char* kTabLanguages = "languages";

    Engine::ObjectRef<Engine::Text> titleText;
    Engine::ObjectRef<Engine::Text> textTOS;
    Engine::ObjectRef<Engine::Text> textPrivacy;
    Engine::ObjectRef<UI::Widgets::TabView> tabView;

    void Start() override;

    void ShowTabCommon() { ShowTab(kTabCommon); }
    void ShowTabLanguages() { ShowTab(kTabLanguages); }
    // Selects the tab of that id and shows its pages, hiding the others.
    void ShowTab(const std::string& tabId);

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("titleText", titleText);
        v("textTOS", textTOS);
        v("textPrivacy", textPrivacy);
        v("tabView", tabView);
    }
};

}  // namespace Modules::Framework::Settings
