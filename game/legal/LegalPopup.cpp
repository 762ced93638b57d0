/*
 * Records the player's consent and passes control back to the legal mode, from the button wired in
 * Awake or from a direct call to Submit.
 */
#include "game/legal/LegalPopup.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/legal/LegalManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/legal/LegalGameMode.h"

namespace Modules::Game::Common::Components {

using Framework::Services::ServiceContainer;

void LegalPopup::Awake() {
    if (Framework::UI::Widgets::SubmitButton* button = submitButton.Get())
        button->onClick.Add([this] { Submit(); }, this);
}

void LegalPopup::Submit() {
    // Consent is recorded before the switch, because the switch retries services whose first
    // attempt came before the answer.
    if (auto* legal = ServiceContainer::Get<Framework::Legal::LegalManager>()) {
        legal->ConfirmPrivacy();
        legal->ConfirmTermsOfService();
    }
    if (auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>())
        if (auto* mode = modes->FindActiveGameMode<LegalGameMode>())
            mode->SwitchToNextGameMode(true);
    // Runs even when no legal mode is active, so the popup closes in that case too.
    Hide();
}

APIARY_REGISTER_COMPONENT(LegalPopup);

}  // namespace Modules::Game::Common::Components
