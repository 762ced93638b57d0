#include "game/workerzone/ui/WorkerZoneScreen.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/workerzone/dataobjects/WorkerZoneScreenArgs.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Modules::Game::WorkerZone::UI {

using Framework::Services::ServiceContainer;

void WorkerZoneScreen::Show(const Framework::UI::Screens::ScreenArgs* args) {
    ScreenBehaviour::Show(args);
    if (const auto* zone = dynamic_cast<const DataObjects::WorkerZoneScreenArgs*>(args))
        zoneId_ = zone->zoneId;
    ShowHeader();
}

void WorkerZoneScreen::Hide() {
    ScreenBehaviour::Hide();
}

void WorkerZoneScreen::ShowHeader() {
    onShowComplete.Raise();
}

void WorkerZoneScreen::HideHeader(std::function<void()> onComplete) {
    if (onComplete)
        onComplete();
    onHideComplete.Raise();
}

void WorkerZoneScreen::ShowWorldMap() {
    HideHeader([] {
        if (auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>())
            modes->SwitchTo("worldmap");
    });
}

void WorkerZoneScreen::ShowCity() {
    HideHeader([] {
        const Zone::DataObjects::ShowZoneGameModeArgs args(1);
        if (auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>())
            modes->SwitchTo("basezone", &args);
    });
}

void WorkerZoneScreen::ShowMonuments() {}

void WorkerZoneScreen::MoveToBase() {}

APIARY_REGISTER_COMPONENT(WorkerZoneScreen);

}  // namespace Modules::Game::WorkerZone::UI
