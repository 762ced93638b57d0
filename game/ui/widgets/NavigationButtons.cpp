#include "game/ui/widgets/NavigationButtons.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"

namespace Modules::Game::UI::Widgets {

using Framework::Services::ServiceContainer;

void WorldMapButton::Awake() {
    SubmitButton::Awake();
    onClick.Add([this] { ShowWorldMap(); }, this);
}

void WorldMapButton::ShowWorldMap() {
    // Looked up at the tap (the container caches it), so a button made before the manager still works.
    if (auto* modes = ServiceContainer::Get<Framework::GameModes::GameModeManager>())
        modes->SwitchTo(kGameModeId);
}

void PopupButton::Awake() {
    SubmitButton::Awake();
    onClick.Add([this] { ShowPopup(); }, this);
}

void PopupButton::ShowPopup() {
    if (auto* popups = ServiceContainer::Get<Framework::UI::Popups::PopupManager>())
        popups->Show(popupId);
}

APIARY_REGISTER_COMPONENT(WorldMapButton);
APIARY_REGISTER_COMPONENT(PopupButton);

}  // namespace Modules::Game::UI::Widgets
