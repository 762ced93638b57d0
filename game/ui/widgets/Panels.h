#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Modules::Game::UI::Widgets {

// A building's picture, level and fill ("40/100") at the top of its popup; a control that is not wired is
// left out.
class ProductInfoPanel : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageThumbnail{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textLevel{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textAmount{Engine::kOptionalRef};

    const Engine::AssetRef<Engine::Sprite>& thumbnail() const { return thumbnail_; }
    void SetThumbnail(const Engine::AssetRef<Engine::Sprite>& thumbnail);
    std::int32_t level() const { return level_; }
    void SetLevel(std::int32_t level);
    double amount() const { return amount_; }
    void SetAmount(double amount);
    double maxAmount() const { return maxAmount_; }
    void SetMaxAmount(double maxAmount);

    template <class V>
    void Visit(V& v) {
        v("imageThumbnail", imageThumbnail);
        v("textLevel", textLevel);
        v("textAmount", textAmount);
    }

private:
    void UpdateAmount();

    Engine::AssetRef<Engine::Sprite> thumbnail_;
    std::int32_t level_ = 0;
    double amount_ = 0;
    double maxAmount_ = 0;
};

// One property of a building in its popup: its icon and name, the value now and after the upgrade, as the
// popup wrote them.
class ProductPropertyPanel : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageIcon;
    Engine::ObjectRef<Engine::Text> textLabel;
    Engine::ObjectRef<Engine::Text> textValue;
    Engine::ObjectRef<Engine::Text> textNextValue;

    const Engine::AssetRef<Engine::Sprite>& icon() const { return icon_; }
    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    const std::string& label() const { return label_; }
    void SetLabel(const std::string& label);
    const std::string& value() const { return value_; }
    void SetValue(const std::string& value);
    const std::string& nextValue() const { return nextValue_; }
    void SetNextValue(const std::string& nextValue);

    template <class V>
    void Visit(V& v) {
        v("imageIcon", imageIcon);
        v("textLabel", textLabel);
        v("textValue", textValue);
        v("textNextValue", textNextValue);
    }

private:
    Engine::AssetRef<Engine::Sprite> icon_;
    std::string label_;
    std::string value_;
    std::string nextValue_;
};

// A balance in a header: the icon and the amount (currencies in the display form of amounts, resources as
// a plain whole number); a control that is not wired is left out.
template <class Amount>
class BalancePanel : public Engine::Component {
public:
    Engine::ObjectRef<Engine::Image> imageIcon{Engine::kOptionalRef};
    Engine::ObjectRef<Engine::Text> textAmount{Engine::kOptionalRef};

    const Engine::AssetRef<Engine::Sprite>& icon() const { return icon_; }
    void SetIcon(const Engine::AssetRef<Engine::Sprite>& icon);
    Amount amount() const { return amount_; }
    void SetAmount(Amount amount);

    template <class V>
    void Visit(V& v) {
        v("imageIcon", imageIcon);
        v("textAmount", textAmount);
    }

private:
    Engine::AssetRef<Engine::Sprite> icon_;
    Amount amount_ = 0;
};

class CurrencyPanel : public BalancePanel<double> {};
class ResourcePanel : public BalancePanel<std::int32_t> {};

// A marker that layouts put on an object to find it; it does nothing.
class WrapperComponent : public Engine::Component {
public:
    template <class V>
    void Visit(V& /*v*/) {}
};

}  // namespace Modules::Game::UI::Widgets
