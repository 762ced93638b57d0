#pragma once

#include "engine/core/Ref.h"
#include "framework/gamemodes/GameModeBehaviour.h"
#include "game/worldmap/components/WorldMapCameraComponent.h"
#include "game/worldmap/components/WorldMapComponent.h"

namespace Modules::Framework::GameModes {
class GameModeManager;
}
namespace Modules::Framework::UI::Popups {
class PopupManager;
}
namespace Modules::Framework::UI::Screens {
class ScreenManager;
}
namespace Modules::Game::IdleIncome::Managers {
class IdleIncomeManager;
}

namespace Modules::Game::WorldMap::Components {

// Game mode "worldmap", the hub: the map picture with its markers and camera, and the world-map screen
// over them. It also offers the income of the time away, once when the game starts and on every return
// from a pause while the map is shown.
class WorldMapGameMode : public Framework::GameModes::GameModeBehaviour {
public:
    WorldMapGameMode() { gameModeId = "worldmap"; }

    void Awake() override;
    void Start() override;
    void Activate(const Framework::GameModes::GameModeArgs* args) override;
    void Deactivate() override;
    void OnApplicationPause(bool paused) override;

    void OnIdleIncomeAvailable();

    WorldMapComponent* worldMap() const { return worldMap_.Get(); }
    WorldMapCameraComponent* worldMapCamera() const { return worldMapCamera_.Get(); }
    // Looked up on every use: the manager may come and go with the scene.
    IdleIncome::Managers::IdleIncomeManager* idleIncomeManager() const;

    template <class V>
    void Visit(V& v) {
        GameModeBehaviour::Visit(v);
    }

private:
    Engine::Ref<Framework::GameModes::GameModeManager> gameModeManager_;
    Engine::Ref<Framework::UI::Popups::PopupManager> popupManager_;
    Engine::Ref<Framework::UI::Screens::ScreenManager> screenManager_;
    Engine::Ref<WorldMapComponent> worldMap_;
    Engine::Ref<WorldMapCameraComponent> worldMapCamera_;
};

}  // namespace Modules::Game::WorldMap::Components
