#pragma once

#include <string>

#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/StateButton.h"

namespace Modules::Game::UI::Widgets {

// A state button that shows an icon, a label and an amount (in the display form of amounts).
class IconAmountButton : public Framework::UI::Widgets::StateButton {
public:
    Engine::ObjectRef<Engine::Image> imageIcon;
    Engine::ObjectRef<Engine::Text> textLabel;
    Engine::ObjectRef<Engine::Text> textAmount;

    const Engine::AssetRef<Engine::Sprite>& icon() const { return icon_; }
    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    const std::string& label() const { return label_; }
    void SetLabel(const std::string& label);
    double amount() const { return amount_; }
    void SetAmount(double amount);

    template <class V>
    void Visit(V& v) {
        StateButton::Visit(v);
        v("imageIcon", imageIcon);
        v("textLabel", textLabel);
        v("textAmount", textAmount);
    }

protected:
    // What the amount text shows for `amount`.
    virtual double Shown(double amount) const { return amount; }

private:
    Engine::AssetRef<Engine::Sprite> icon_;
    std::string label_;
    double amount_ = 0;
};

// A button that names a price or a reward, in whole units.
class CurrencyButton : public IconAmountButton {
protected:
    double Shown(double amount) const override;
};

// The booster's charge button; a control that is not wired is left out.
class ChargeButton : public IconAmountButton {
public:
    ChargeButton() {
        imageIcon = Engine::ObjectRef<Engine::Image>(Engine::kOptionalRef);
        textLabel = Engine::ObjectRef<Engine::Text>(Engine::kOptionalRef);
        textAmount = Engine::ObjectRef<Engine::Text>(Engine::kOptionalRef);
    }
};

// The booster's button: a currency button with a fill image that sinks as the charges are spent.
class BoostButton : public CurrencyButton {
public:
    Engine::ObjectRef<Engine::Image> imageFill;

    void Awake() override;

    float fill() const { return fill_; }
    // 1 shows the fill at its authored place; 0 moves it down by its whole height.
    void SetFill(float fill);

    template <class V>
    void Visit(V& v) {
        CurrencyButton::Visit(v);
        v("imageFill", imageFill);
    }

private:
    float fill_ = 1;
    Engine::Vec2 fillPosition_;
    float fillHeight_ = 0;
};

}  // namespace Modules::Game::UI::Widgets
