/*
 * Each setter stores its value before drawing it into the linked part, so the getters answer
 * correctly even when the layout leaves that part out.
 */
#include "game/worldmap/ui/widgets/WorldMapZoneHUD.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorldMap::UI::Widgets {

void WorldMapZoneHUD::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    icon_ = icon;
    if (Engine::Image* image = imageIcon.Get())
        image->sprite = icon;
}

void WorldMapZoneHUD::SetName(const std::string& name) {
    name_ = name;
    if (Engine::Text* text = textName.Get())
        text->text = name;
}

void WorldMapZoneHUD::SetLevel(std::int32_t level) {
    level_ = level;
    if (Engine::Text* text = textLevel.Get())
        text->text = std::to_string(level);
}

// The two looks are switched in opposite directions, so when both are linked exactly one is set
// active.
void WorldMapZoneHUD::SetUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    if (Engine::RectTransform* open = rectTransformUnlocked.Get())
        open->gameObject().SetActive(unlocked);
    if (Engine::RectTransform* locked = rectTransformLocked.Get())
        locked->gameObject().SetActive(!unlocked);
}

APIARY_REGISTER_COMPONENT(WorldMapZoneHUD);

}  // namespace Modules::Game::WorldMap::UI::Widgets
