#pragma once

#include <string>

#include "engine/data/ObjectRef.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Game::Common::Components {

// "legal": the consent popup over the legal screen. One button accepts both documents; it has no way out
// that skips the question.
class LegalPopup : public Framework::UI::Popups::PopupBehaviour {
public:
    std::string switchToGameModeId;
    Engine::ObjectRef<Framework::UI::Widgets::SubmitButton> submitButton;

    void Awake() override;
    // Accepts the privacy policy and the terms of service, lets the legal mode send the player on, and
    // hides the popup.
    void Submit();

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("switchToGameModeId", switchToGameModeId);
        v("submitButton", submitButton);
    }
};

}  // namespace Modules::Game::Common::Components
