/*
 * Shows and hides the map, its camera and its screen as the mode comes and goes, and opens the
 * idle-income popup. Awake gathers the managers and scene objects, and the later calls check the
 * ones they use for null. Start and a return from pause only ask the income manager to check; the
 * popup opens when its event calls OnIdleIncomeAvailable.
 */
#include "game/worldmap/components/WorldMapGameMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/idleincome/managers/IdleIncomeManager.h"

namespace Modules::Game::WorldMap::Components {

using Framework::Services::ServiceContainer;

void WorldMapGameMode::Awake() {
    gameModeManager_ = ServiceContainer::Get<Framework::GameModes::GameModeManager>();
    popupManager_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    screenManager_ = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    worldMap_ = world().FindObjectOfType<WorldMapComponent>(true);
    worldMapCamera_ = world().FindObjectOfType<WorldMapCameraComponent>(true);
}

void WorldMapGameMode::Start() {
    if (IdleIncome::Managers::IdleIncomeManager* idleIncome = idleIncomeManager()) {
        // The handler is added before CheckReturn, so an event raised during that very call is not
        // missed.
        idleIncome->onIdleIncomeAvailable.Add([this] { OnIdleIncomeAvailable(); }, this);
        idleIncome->CheckReturn();
    }
}

void WorldMapGameMode::Activate(const Framework::GameModes::GameModeArgs* args) {
    GameModeBehaviour::Activate(args);
    // The camera and the map are switched on before the screen that lies over them is shown.
    if (WorldMapCameraComponent* camera = worldMapCamera_.Get())
        camera->gameObject().SetActive(true);
    if (WorldMapComponent* map = worldMap_.Get())
        map->gameObject().SetActive(true);
    if (screenManager_)
        screenManager_->Show("worldmap_screen");
}

void WorldMapGameMode::Deactivate() {
    GameModeBehaviour::Deactivate();
    // The objects are deactivated, not destroyed, so Activate can switch them on again through the
    // same references without a new search.
    if (WorldMapComponent* map = worldMap_.Get())
        map->gameObject().SetActive(false);
    if (WorldMapCameraComponent* camera = worldMapCamera_.Get())
        camera->gameObject().SetActive(false);
}

void WorldMapGameMode::OnIdleIncomeAvailable() {
    if (popupManager_)
        popupManager_->Show("idleincome");
}

void WorldMapGameMode::OnApplicationPause(bool paused) {
    Engine::Log::Info("pause {0}", paused);
    // The call comes for both directions; going into the pause needs no check, only coming back
    // does.
    if (paused)
        return;
    if (IdleIncome::Managers::IdleIncomeManager* idleIncome = idleIncomeManager())
        idleIncome->CheckReturn();
}

IdleIncome::Managers::IdleIncomeManager* WorldMapGameMode::idleIncomeManager() const {
    return ServiceContainer::Get<IdleIncome::Managers::IdleIncomeManager>();
}

APIARY_REGISTER_COMPONENT(WorldMapGameMode);

}  // namespace Modules::Game::WorldMap::Components
