/*
 * Writes a building's level, currency icon, amount and lock state straight into the wired
 * controls. Nothing is kept here, so a value set before its control is wired is lost and has to be
 * set again.
 */
#include "game/ui/components/BuildingHUD.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
#include "game/common/Numbers.h"

namespace Modules::Game::UI::Components {

void BuildingHUD::SetLevel(std::int32_t level) {
    if (Engine::Text* text = textLevel.Get())
        text->text = std::to_string(level);
}

void BuildingHUD::SetCurrencyIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    if (Engine::Image* image = imageCurrencyIcon.Get())
        image->sprite = icon;
}

void BuildingHUD::SetCurrencyAmount(double amount) {
    if (Engine::Text* text = textCurrencyAmount.Get())
        text->text = Common::Classes::Numbers::ToNiceNumber(amount);
}

// The two groups are switched independently, so with only one of them wired that one still follows
// the lock.
void BuildingHUD::SetIsUnlocked(bool unlocked) {
    if (Engine::GameObject* group = rectTransformUnlocked.Get())
        group->SetActive(unlocked);
    if (Engine::GameObject* group = rectTransformLocked.Get())
        group->SetActive(!unlocked);
}

APIARY_REGISTER_COMPONENT(BuildingHUD);

}  // namespace Modules::Game::UI::Components
