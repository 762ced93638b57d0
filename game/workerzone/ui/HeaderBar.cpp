/*
 * Passes the icon and the text unchanged to the shared Show helpers, keeping no copy, and
 * registers the component under its class name.
 */
#include "game/workerzone/ui/HeaderBar.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ui/widgets/Show.h"

namespace Modules::Game::WorkerZone::UI {

void HeaderBar::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    Game::UI::Widgets::ShowSprite(imageIcon, icon);
}

void HeaderBar::SetValue(const std::string& value) {
    Game::UI::Widgets::ShowText(textValue, value);
}

APIARY_REGISTER_COMPONENT(HeaderBar);

}  // namespace Modules::Game::WorkerZone::UI
