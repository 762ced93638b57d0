#pragma once

#include "engine/core/Ref.h"
#include "engine/data/ObjectRef.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/ui/screens/ScreenBehaviour.h"
#include "framework/ui/widgets/SubmitButton.h"

namespace Modules::Framework::GameModes {

// A start screen with a play button: playing switches to the "main" mode. The normal start-up does not
// pass through it. The social-login button is only laid out: this game has no social login.
class LoginScreen : public UI::Screens::ScreenBehaviour {
public:
    Engine::ObjectRef<UI::Widgets::SubmitButton> submitButtonPlay{Engine::kOptionalRef};
    Engine::ObjectRef<UI::Widgets::SubmitButton> submitButtonFacebook{Engine::kOptionalRef};

    void Awake() override;
    void Start() override;
    void Play();

    template <class V>
    void Visit(V& v) {
        ScreenBehaviour::Visit(v);
        v("submitButtonPlay", submitButtonPlay);
        v("submitButtonFacebook", submitButtonFacebook);
    }

private:
    Engine::Ref<GameModeManager> gameModeManager_;
};

}  // namespace Modules::Framework::GameModes
