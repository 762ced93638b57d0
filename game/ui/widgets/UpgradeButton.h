/*
 * Declares a state button that carries two icons and a price. Each value has a getter that returns
 * the stored copy and a setter that stores it and updates the matching control, so writing to a
 * control directly leaves the getter unchanged.
 */
#pragma once

#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Game::UI::Widgets {

// The button of an upgrade: what is upgraded, the icon of the currency it costs and the price.
class UpgradeButton : public Framework::UI::Widgets::StateButton {
public:
    Engine::ObjectRef<Engine::Image> imageIcon;
    Engine::ObjectRef<Engine::Image> imageCurrencyIcon;
    Engine::ObjectRef<Engine::Text> textAmount;

    const Engine::AssetRef<Engine::Sprite>& icon() const { return icon_; }
    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    const Engine::AssetRef<Engine::Sprite>& currencyIcon() const { return currencyIcon_; }
    void SetCurrencyIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    double amount() const { return amount_; }
    void SetAmount(double amount);

    template <class V>
    void Visit(V& v) {
        // Visit is a template and so cannot be virtual; without this call the base's own fields
        // would not be visited.
        StateButton::Visit(v);
        v("imageIcon", imageIcon);
        v("imageCurrencyIcon", imageCurrencyIcon);
        v("textAmount", textAmount);
    }

private:
    Engine::AssetRef<Engine::Sprite> icon_;
    Engine::AssetRef<Engine::Sprite> currencyIcon_;
    double amount_ = 0;
};

}  // namespace Modules::Game::UI::Widgets
