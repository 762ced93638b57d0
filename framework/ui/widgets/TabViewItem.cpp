/*
 * Reports taps on a tab through events and draws its background from the selected flag. A tap does
 * not change that flag here; a listener to onSelect has to call SetIsSelected.
 */
#include "framework/ui/widgets/TabViewItem.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Framework::UI::Widgets {

void TabViewItem::SetIsSelected(bool selected) {
    isSelected_ = selected;
    UpdateBackground();
}

void TabViewItem::UpdateBackground() {
    if (Engine::Image* image = buttonImage.Get())
        image->sprite = isSelected_ ? spriteSelected : spriteUnselected;
}

void TabViewItem::OnPointerClick(const Engine::PointerEvent& /*e*/) {
    HandleClick();
}

void TabViewItem::HandleClick() {
    onClick.Raise();
    onSelect.Raise(tabId);
    if (auto* animation = clickAnimation.Get())
        animation->Play();
}

APIARY_REGISTER_COMPONENT(TabViewItem);

}  // namespace Modules::Framework::UI::Widgets
