/*
 * Fills the older consent popup with localized text and turns its button into acceptance of both
 * documents. Start writes the texts once, the tick box handlers switch the button on and off, and
 * the click records consent, changes the game mode and hides the popup.
 */
#include "framework/legal/PopupLegal.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/legal/LegalManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Legal {

using Services::ServiceContainer;

void PopupLegal::Start() {
    PopupBehaviour::Start();
    const auto* loca = ServiceContainer::Get<Localization::LocalizationManager>();
    const auto* legal = ServiceContainer::Get<LegalManager>();
    if (loca == nullptr)
        return;
    if (Engine::Text* title = titleText.Get())
        title->text = loca->GetLoca("legal_title");
    if (Engine::Text* note = noteText.Get()) {
        // Without a legal service both addresses are empty and the placeholders simply vanish from
        // the note.
        const std::string tos = legal != nullptr ? legal->GetTermsOfServiceUrl() : std::string();
        const std::string privacy = legal != nullptr ? legal->GetPrivaryUrl() : std::string();
        note->text = loca->GetLoca("legal_note", {{"urlTos", tos}, {"urlPrivacy", privacy}});
    }
}

void PopupLegal::OnCheck() {
    if (UI::Widgets::StateButton* button = stateButton.Get())
        button->SetIsEnabled(true);
}

void PopupLegal::OnUncheck() {
    if (UI::Widgets::StateButton* button = stateButton.Get())
        button->SetIsEnabled(false);
}

// Consent is recorded before the mode switch, so whoever listens for it has run by then; hiding
// happens even when either service is absent.
void PopupLegal::OnClick() {
    if (auto* legal = ServiceContainer::Get<LegalManager>()) {
        legal->ConfirmPrivacy();
        legal->ConfirmTermsOfService();
    }
    Engine::Log::Info("heere");
    if (auto* modes = ServiceContainer::Get<GameModes::GameModeManager>())
        modes->SwitchTo("main");
    Hide();
}

APIARY_REGISTER_COMPONENT(PopupLegal);

}  // namespace Modules::Framework::Legal
