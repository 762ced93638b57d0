/*
 * Shows an icon, a label and an amount against a requirement. Setters store their value even when
 * the matching widget is absent, and both amount setters redraw the same text through UpdateValue.
 */
#include "framework/ui/widgets/ResourceRequiredItem.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Widgets {

void ResourceRequiredItem::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    icon_ = icon;
    if (Engine::Image* image = imageIcon.Get())
        image->sprite = icon_;
}

void ResourceRequiredItem::SetLabel(const std::string& label) {
    label_ = label;
    if (Engine::Text* text = textLabel.Get())
        text->text = label_;
}

void ResourceRequiredItem::SetAmount(std::int32_t amount) {
    // The text is redrawn at once, so until SetAmountRequired is called it pairs the new amount
    // with the old requirement.
    amount_ = amount;
    UpdateValue();
}

void ResourceRequiredItem::SetAmountRequired(std::int32_t amountRequired) {
    amountRequired_ = amountRequired;
    UpdateValue();
}

const std::string& ResourceRequiredItem::valueFont() const {
    return amount_ < amountRequired_ ? fontAvailable : fontUnavailable;
}

void ResourceRequiredItem::UpdateValue() {
    Engine::Text* text = textValue.Get();
    if (text == nullptr)
        return;
    // More than required reads as the requirement; written so that a negative requirement is no fault.
    const std::int32_t shown = std::max<std::int32_t>(0, std::min(amount_, amountRequired_));
    // With 5 required, an amount of 3 reads 3/5 and 7 reads 5/5; an amount of 2 with -1 required
    // reads 0/-1.
    text->text = Engine::Format("{0}/{1}", shown, amountRequired_);
    text->font = valueFont();
}

APIARY_REGISTER_COMPONENT(ResourceRequiredItem);

}  // namespace Modules::Framework::UI::Widgets
