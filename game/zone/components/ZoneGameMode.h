#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/gamemodes/GameModeBehaviour.h"
#include "game/zone/components/ZoneCameraComponent.h"
#include "game/zone/components/ZoneComponent.h"

namespace Modules::Game::Zone::Managers {
class ZoneManager;
}

namespace Modules::Game::Zone::Components {

// Base of the worker-zone and base-zone modes: builds one zone's objects from its template when shown and
// destroys them when hidden.
class ZoneGameMode : public Framework::GameModes::GameModeBehaviour {
public:
    void Awake() override;
    // Leaving the mode hides and destroys its zone.
    void Deactivate() override;
    // On a return from pause while shown: offers the income of the time away.
    void OnApplicationPause(bool paused) override;
    // The idle-income manager has evaluated the absence by then: services come before the modes in the scene.
    virtual void CheckIdleIncomeReturn();

    // A zone already shown is hidden first, so a second showing replaces it and never stands beside it.
    virtual bool ShowZone(std::int32_t zoneId);
    virtual void HideZone();
    virtual bool CreateZone(std::int32_t zoneId);
    virtual void DestroyZone();

    ZoneComponent* zoneComponent() const { return zoneComponent_.Get(); }
    ZoneCameraComponent* zoneCamera() const { return zoneCamera_.Get(); }

protected:
    Managers::ZoneManager* zoneManager() const { return zoneManager_.Get(); }
    // Subclasses find their camera when they wake.
    Engine::Ref<ZoneCameraComponent> zoneCamera_;

private:
    Engine::Ref<Managers::ZoneManager> zoneManager_;
    Engine::Ref<ZoneComponent> zoneComponent_;
};

}  // namespace Modules::Game::Zone::Components
