#pragma once

#include "engine/core/Ref.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/ui/screens/ScreenBehaviour.h"

namespace Modules::Framework::GameModes {

// A start screen with a play button: playing switches to the "main" mode. The normal start-up does not
// pass through it.
class LoginScreen : public UI::Screens::ScreenBehaviour {
public:
    void Start() override;
    void Play();

private:
    Engine::Ref<GameModeManager> gameModeManager_;
};

}  // namespace Modules::Framework::GameModes
