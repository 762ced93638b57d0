/*
 * Builds each listed manager template under the GameModeManager's object when the mode is
 * initialised; a template that is not found costs a warning and the rest are still built.
 */
#include "game/common/components/InitializationGameMode.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/gamemodes/GameModeManager.h"

namespace Modules::Game::Common::Components {

void InitializationGameMode::Awake() {
    Engine::Log::Warning("INIT GAMEMODE AWAKE");
}

void InitializationGameMode::Init() {
    GameModeBehaviour::Init();
    Engine::Log::Warning("INIT GAMEMODE INIT");
    auto* manager = world().FindObjectOfType<Framework::GameModes::GameModeManager>();
    // Without a GameModeManager there is no parent to build under, so the whole list is skipped.
    if (manager == nullptr)
        return;
    for (const auto& ref : managerTemplates) {
        if (const Engine::Template* t = ref.Get()) {
            Engine::Instantiate(world(), *t, &manager->gameObject());
        } else {
            Engine::Log::Warning("Manager template not found: {0}", ref.name);
        }
    }
}

APIARY_REGISTER_COMPONENT(InitializationGameMode);

}  // namespace Modules::Game::Common::Components
