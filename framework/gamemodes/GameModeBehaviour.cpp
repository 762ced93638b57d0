/*
 * Keeps a mode's state in its object's own active flag and nowhere else, so Init leaves a new mode
 * inactive until Activate; the base makes no use of the arguments.
 */
#include "framework/gamemodes/GameModeBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::GameModes {

void GameModeBehaviour::Init() {
    gameObject().SetActive(false);
}

void GameModeBehaviour::Activate(const GameModeArgs*) {
    gameObject().SetActive(true);
}

void GameModeBehaviour::Deactivate() {
    gameObject().SetActive(false);
}

bool GameModeBehaviour::isActive() const {
    return gameObject().activeSelf();
}

APIARY_REGISTER_COMPONENT(GameModeBehaviour);

}  // namespace Modules::Framework::GameModes
