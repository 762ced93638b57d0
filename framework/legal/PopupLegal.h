#pragma once

#include <string>

#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/PopupBehaviour.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Framework::Legal {

// The first consent popup: one note with both addresses in it, a box to tick, then a button. The game no
// longer shows it; the consent popup of the legal mode took its place.
class PopupLegal : public UI::Popups::PopupBehaviour {
public:
    Engine::ObjectRef<Engine::Text> titleText;
    Engine::ObjectRef<Engine::Text> noteText;
    Engine::ObjectRef<UI::Widgets::StateButton> stateButton;
    std::string gameModeIdToProceed;

    void Start() override;
    void OnCheck();
    void OnUncheck();
    void OnClick();

    template <class V>
    void Visit(V& v) {
        PopupBehaviour::Visit(v);
        v("titleText", titleText);
        v("noteText", noteText);
        v("stateButton", stateButton);
        v("gameModeIdToProceed", gameModeIdToProceed);
    }
};

}  // namespace Modules::Framework::Legal
