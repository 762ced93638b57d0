#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/TabView.h"

namespace Modules::Framework::Settings {

// The tabbed settings popup: a "common" page of settings rows, a "languages" page, and the legal notes.
class SettingsPopupOld : public UI::Popups::PopupBehaviour {
public:
    static constexpr const char* kTabCommon = "common";
    static constexpr const char* kTabLanguages = "languages";

    Engine::ObjectRef<Engine::Text> titleText;
    Engine::ObjectRef<Engine::Text> textTOS;
    Engine::ObjectRef<Engine::Text> textPrivacy;
    Engine::ObjectRef<UI::Widgets::TabView> tabView;
    // The addresses of the terms of service and of the privacy notice, put into the two legal texts.
    std::string urlTos;
    std::string urlPrivacy;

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
        v("urlTos", urlTos);
        v("urlPrivacy", urlPrivacy);
    }
};

}  // namespace Modules::Framework::Settings
