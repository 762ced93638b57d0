/*
 * Fills in the popup's title and legal texts once at start, then opens the common tab. Later tab
 * changes all go through ShowTab, which hands the tab view the id.
 */
#include "framework/settings/SettingsPopupOld.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/legal/LegalManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Settings {

void SettingsPopupOld::Start() {
    PopupBehaviour::Start();
    // Without a localization service the texts stay as authored; without a legal service they are
    // still set, but with empty addresses.
    if (const auto* loca = Services::ServiceContainer::Get<Localization::LocalizationManager>()) {
        const auto* legal = Services::ServiceContainer::Get<Legal::LegalManager>();
        const std::string urlTos = legal != nullptr ? legal->GetTermsOfServiceUrl() : std::string();
        const std::string urlPrivacy = legal != nullptr ? legal->GetPrivaryUrl() : std::string();
        if (Engine::Text* title = titleText.Get())
            title->text = loca->GetLoca("settings.title");
        if (Engine::Text* tos = textTOS.Get())
            tos->text = loca->GetLoca("settings.tos", {{"urlTos", urlTos}});
        if (Engine::Text* privacy = textPrivacy.Get())
            privacy->text = loca->GetLoca("settings.privacy", {{"urlPrivacy", urlPrivacy}});
    }
    ShowTabCommon();
}

void SettingsPopupOld::ShowTab(const std::string& tabId) {
    // Items and contents are updated by separate calls, so both need the same id; without a tab
    // view nothing happens.
    if (UI::Widgets::TabView* view = tabView.Get()) {
        view->UpdateTabItems(tabId);
        view->UpdateTabViewContents(tabId);
    }
}

APIARY_REGISTER_COMPONENT(SettingsPopupOld);

}  // namespace Modules::Framework::Settings
