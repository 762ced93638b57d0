/*
 * Turns activation arguments into a shown base zone and its screen. Awake looks up the camera and
 * the screen manager once; Activate then runs the base activation, builds the zone and opens the
 * screen, in that order.
 */
#include "game/basezone/components/BaseZoneGameMode.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/basezone/components/BaseZoneCameraComponent.h"
#include "game/basezone/components/BaseZoneComponent.h"
#include "game/basezone/dataobjects/ShowBaseZoneScreenArgs.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::BaseZone::Components {

void BaseZoneGameMode::Awake() {
    ZoneGameMode::Awake();
    // The camera waits inactive until a zone is shown.
    zoneCamera_ = world().FindObjectOfType<BaseZoneCameraComponent>(true);
    screenManager_ = Framework::Services::ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
}

void BaseZoneGameMode::Activate(const Framework::GameModes::GameModeArgs* args) {
    ZoneGameMode::Activate(args);
    const auto* show = dynamic_cast<const Zone::DataObjects::ShowZoneGameModeArgs*>(args);
    // Null or foreign arguments end here, after the base activation, so the mode is active but
    // shows nothing.
    if (show == nullptr)
        return;
    // An id whose zone can't be shown must not open a screen for it.
    if (!ShowZone(show->zoneId))
        return;
    if (Framework::UI::Screens::ScreenManager* screens = screenManager_.Get()) {
        const DataObjects::ShowBaseZoneScreenArgs screenArgs(show->zoneId);
        screens->Show("basezone_screen", &screenArgs);
    }
}

BaseZoneComponent* BaseZoneGameMode::GetBaseZoneComponent() const {
    // Null both without a zone and for a zone of another kind.
    return dynamic_cast<BaseZoneComponent*>(zoneComponent());
}

APIARY_REGISTER_COMPONENT(BaseZoneGameMode);

}  // namespace Modules::Game::BaseZone::Components
