/*
 * The panels keep each value they are given and pass it on to an image or text through the Show
 * helpers, so a getter answers even when the control is not wired. BalancePanel is a template
 * whose setters are defined here and not in its header, with one SetAmount for each amount type.
 */
#include "game/ui/widgets/Panels.h"

#include "engine/core/Text.h"
#include "engine/data/ComponentRegistry.h"
#include "game/ui/widgets/Show.h"

namespace Modules::Game::UI::Widgets {

void ProductInfoPanel::SetThumbnail(const Engine::AssetRef<Engine::Sprite>& thumbnail) {
    thumbnail_ = thumbnail;
    ShowSprite(imageThumbnail, thumbnail_);
}

void ProductInfoPanel::SetLevel(std::int32_t level) {
    level_ = level;
    ShowText(textLevel, Engine::ToText(level_));
}

void ProductInfoPanel::SetAmount(double amount) {
    amount_ = amount;
    UpdateAmount();
}

void ProductInfoPanel::SetMaxAmount(double maxAmount) {
    maxAmount_ = maxAmount;
    UpdateAmount();
}

// Both setters redraw the whole text, so after SetAmount alone the new amount stands beside the
// previous maximum. With 40.5 and 100 it reads "40.5/100".
void ProductInfoPanel::UpdateAmount() {
    ShowText(textAmount, Engine::Format("{0}/{1}", amount_, maxAmount_));
}

void ProductPropertyPanel::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    icon_ = icon;
    ShowSprite(imageIcon, icon_);
}

void ProductPropertyPanel::SetLabel(const std::string& label) {
    label_ = label;
    ShowText(textLabel, label_);
}

void ProductPropertyPanel::SetValue(const std::string& value) {
    value_ = value;
    ShowText(textValue, value_);
}

void ProductPropertyPanel::SetNextValue(const std::string& nextValue) {
    nextValue_ = nextValue;
    ShowText(textNextValue, nextValue_);
}

template <class Amount>
void BalancePanel<Amount>::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    icon_ = icon;
    ShowSprite(imageIcon, icon_);
}

template <>
void BalancePanel<double>::SetAmount(double amount) {
    amount_ = amount;
    ShowAmount(textAmount, amount_);
}

template <>
void BalancePanel<std::int32_t>::SetAmount(std::int32_t amount) {
    amount_ = amount;
    ShowText(textAmount, Engine::ToText(amount_));
}

// Other files see only the declarations, so they link against SetIcon through these
// instantiations. A further amount type needs its own SetAmount and a line here.
template class BalancePanel<double>;
template class BalancePanel<std::int32_t>;

APIARY_REGISTER_COMPONENT(ProductInfoPanel);
APIARY_REGISTER_COMPONENT(ProductPropertyPanel);
APIARY_REGISTER_COMPONENT(CurrencyPanel);
APIARY_REGISTER_COMPONENT(ResourcePanel);
APIARY_REGISTER_COMPONENT(WrapperComponent);

}  // namespace Modules::Game::UI::Widgets
