/*
 * Turns a request to show a zone into a visible one: the base class builds the zone, then the
 * camera is put on its base and the screen is opened with the same zone id. Awake must have found
 * the camera and the screen manager first; whichever is missing is skipped.
 */
#include "game/workerzone/components/WorkerZoneGameMode.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "game/workerzone/components/WorkerZoneCameraComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/dataobjects/WorkerZoneScreenArgs.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::WorkerZone::Components {

void WorkerZoneGameMode::Awake() {
    ZoneGameMode::Awake();
    // The camera waits inactive until a zone is shown.
    zoneCamera_ = world().FindObjectOfType<WorkerZoneCameraComponent>(true);
    screenManager_ = Framework::Services::ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
}

void WorkerZoneGameMode::Activate(const Framework::GameModes::GameModeArgs* args) {
    ZoneGameMode::Activate(args);
    const auto* show = dynamic_cast<const Zone::DataObjects::ShowZoneGameModeArgs*>(args);
    // The cast also gives null for null arguments, so a call without a zone to show ends here,
    // after the base class has been activated.
    if (show == nullptr)
        return;
    // Without a zone the camera stays where it is and no screen opens.
    if (!ShowZone(show->zoneId))
        return;
    if (WorkerZoneComponent* zone = GetWorkerZoneComponent()) {
        if (Zone::Components::ZoneCameraComponent* camera = zoneCamera()) {
            // Placed directly instead of with MoveTo, so the view opens on the base without
            // travelling there.
            camera->SetPosition(zone->GetBasePosition());
            camera->DragReset();
        }
    }
    if (Framework::UI::Screens::ScreenManager* screens = screenManager_.Get()) {
        const DataObjects::WorkerZoneScreenArgs screenArgs(show->zoneId);
        screens->Show("workerzone_screen", &screenArgs);
    }
}

WorkerZoneComponent* WorkerZoneGameMode::GetWorkerZoneComponent() const {
    return dynamic_cast<WorkerZoneComponent*>(zoneComponent());
}

APIARY_REGISTER_COMPONENT(WorkerZoneGameMode);

}  // namespace Modules::Game::WorkerZone::Components
