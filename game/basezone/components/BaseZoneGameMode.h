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

    // The shown zone when it is a base zone.
    BaseZoneComponent* GetBaseZoneComponent() const;
    Framework::UI::Screens::ScreenManager* screenManager() const { return screenManager_.Get(); }

protected:
private:
    Engine::Ref<Framework::UI::Screens::ScreenManager> screenManager_;
};

}  // namespace Modules::Game::BaseZone::Components
