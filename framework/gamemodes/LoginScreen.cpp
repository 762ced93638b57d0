/*
 * Awake ties the play button's click to Play, Start looks the manager up once, and Play switches
 * to "main" or does nothing while that reference is empty.
 */
#include "framework/gamemodes/LoginScreen.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::GameModes {

void LoginScreen::Awake() {
    if (UI::Widgets::SubmitButton* play = submitButtonPlay.Get())
        play->onClick.Add([this] { Play(); }, this);
}

void LoginScreen::Start() {
    gameModeManager_ = world().FindObjectOfType<GameModeManager>();
}

void LoginScreen::Play() {
    if (gameModeManager_)
        gameModeManager_->SwitchTo("main");
}

APIARY_REGISTER_COMPONENT(LoginScreen);

}  // namespace Modules::Framework::GameModes
