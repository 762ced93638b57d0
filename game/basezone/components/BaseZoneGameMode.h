#pragma once

#include "engine/core/Ref.h"
#include "game/zone/components/ZoneGameMode.h"

namespace Modules::Framework::UI::Screens {
class ScreenManager;
}

namespace Modules::Game::BaseZone::Components {

class BaseZoneComponent;

// Game mode "basezone": shows one base zone, given by ShowZoneGameModeArgs, with "basezone_screen" over
// it; leaving destroys the zone's objects.
class BaseZoneGameMode : public Zone::Components::ZoneGameMode {
public:
    BaseZoneGameMode() { gameModeId = "basezone"; }

    void Awake() override;
    void Activate(const Framework::GameModes::GameModeArgs* args) override;
    void Deactivate() override;
    void OnApplicationPause(bool paused) override;

    // The shown zone when it is a base zone.
    BaseZoneComponent* GetBaseZoneComponent() const;
    Framework::UI::Screens::ScreenManager* screenManager() const { return screenManager_.Get(); }

protected:
    // Back from pause while the zone is shown: the idle income earned meanwhile is offered once the
    // idle-income manager exists; until then there is nothing to check.
    // On a return from pause: offers the income of the time away (the idle-income manager has already
    // evaluated the absence by then: services come before the modes in the scene).
    virtual void CheckIdleIncomeReturn();

private:
    Engine::Ref<Framework::UI::Screens::ScreenManager> screenManager_;
};

}  // namespace Modules::Game::BaseZone::Components
