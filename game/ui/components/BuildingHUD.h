#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Modules::Game::UI::Components {

// The small display over a generator or storage: its level and what it holds while unlocked, another group
// while locked. Each setter skips a control that is not wired.
class BuildingHUD : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> rectTransformUnlocked;
    Engine::ObjectRef<Engine::GameObject> rectTransformLocked;
    Engine::ObjectRef<Engine::Text> textLevel;
    Engine::ObjectRef<Engine::Image> imageCurrencyIcon;
    Engine::ObjectRef<Engine::Text> textCurrencyAmount;

    void SetLevel(std::int32_t level);
    void SetCurrencyIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    void SetCurrencyAmount(double amount);
    void SetIsUnlocked(bool unlocked);

    template <class V>
    void Visit(V& v) {
        v("rectTransformUnlocked", rectTransformUnlocked);
        v("rectTransformLocked", rectTransformLocked);
        v("textLevel", textLevel);
        v("imageCurrencyIcon", imageCurrencyIcon);
        v("textCurrencyAmount", textCurrencyAmount);
    }
};

}  // namespace Modules::Game::UI::Components
