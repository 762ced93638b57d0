#pragma once

#include "engine/core/Ref.h"
#include "game/zone/components/ZoneGameMode.h"

namespace Modules::Framework::UI::Screens {
class ScreenManager;
}

namespace Modules::Game::WorkerZone::Components {

class WorkerZoneComponent;

// Game mode "workerzone": shows one worker zone, given by ShowZoneGameModeArgs, with its camera on the
// zone's base and the worker-zone screen over it; leaving destroys the zone's objects.
class WorkerZoneGameMode : public Zone::Components::ZoneGameMode {
public:
    WorkerZoneGameMode() { gameModeId = "workerzone"; }

    void Awake() override;
    void Activate(const Framework::GameModes::GameModeArgs* args) override;

    // The shown zone when it is a worker zone.
    WorkerZoneComponent* GetWorkerZoneComponent() const;

private:
    Engine::Ref<Framework::UI::Screens::ScreenManager> screenManager_;
};

}  // namespace Modules::Game::WorkerZone::Components
