#pragma once

#include <string>

#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Numbers.h"

namespace Modules::Game::UI::Widgets {

// What every display control does with a value: put it into its image or text, when that is wired.
inline void ShowSprite(const Engine::ObjectRef<Engine::Image>& image,
                       const Engine::AssetRef<Engine::Sprite>& sprite) {
    if (auto* i = image.Get())
        i->sprite = sprite;
}
inline void ShowText(const Engine::ObjectRef<Engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get())
        t->text = value;
}
// In the display form of amounts.
inline void ShowAmount(const Engine::ObjectRef<Engine::Text>& text, double amount) {
    ShowText(text, Common::Classes::Numbers::ToNiceNumber(amount));
}

}  // namespace Modules::Game::UI::Widgets
