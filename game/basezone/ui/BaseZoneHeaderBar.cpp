/*
 * Keeps a header's balance panels in step with the currency and resource managers. Awake looks the
 * managers up and subscribes to their changes, Start paints all slots once, and after that a
 * change event repaints just the slots carrying its id. Icons and amounts are read from the
 * managers at each repaint, so the bar holds no balance of its own that could go stale.
 */
#include "game/basezone/ui/BaseZoneHeaderBar.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/resources/managers/ResourceManager.h"

namespace Modules::Game::BaseZone::UI {

using Framework::Services::ServiceContainer;

void BaseZoneHeaderBar::Awake() {
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    resources_ = ServiceContainer::Get<Resources::Managers::ResourceManager>();
    // Both handlers end with the bar.
    if (auto* currencies = currencies_.Get())
        currencies->onChange.Add(
            [this](const Currency::Events::CurrencyChangeEvent& e) { UpdateCurrencyPanel(e.currencyId); }, this);
    if (auto* resources = resources_.Get())
        resources->onChange.Add(
            [this](const Resources::Events::ResourceChangeEvent& e) { UpdateResourcePanel(e.resourceId); }, this);
}

void BaseZoneHeaderBar::Start() {
    UpdateAll();
}

void BaseZoneHeaderBar::UpdateAll() {
    // An id authored in two slots is passed twice and repaints both panels each time, which
    // repeats work but ends in the same picture.
    for (const auto& slot : currencyPanelSlots) UpdateCurrencyPanel(slot.currencyId);
    for (const auto& slot : resourcePanelSlots) UpdateResourcePanel(slot.resourceId);
}

void BaseZoneHeaderBar::UpdateCurrencyPanel(std::int32_t currencyId) {
    const auto* currencies = currencies_.Get();
    // A missing manager and an unknown id both end as a null definition, so the single check below
    // also makes currencies usable in the loop.
    const auto* definition = currencies != nullptr ? currencies->FindCurrencyDefinition(currencyId) : nullptr;
    if (definition == nullptr)
        return;
    for (const auto& slot : currencyPanelSlots) {
        // The loop goes on after a match, because several slots may show the same currency.
        if (slot.currencyId != currencyId)
            continue;
        if (auto* panel = slot.currencyPanel.Get()) {
            panel->SetIcon(definition->icon);
            panel->SetAmount(currencies->GetAmount(currencyId));
        }
    }
}

void BaseZoneHeaderBar::UpdateResourcePanel(std::int32_t resourceId) {
    const auto* resources = resources_.Get();
    // As with currencies, a definition that is not null implies a manager that is not null.
    const auto* definition = resources != nullptr ? resources->FindResourceDefinition(resourceId) : nullptr;
    if (definition == nullptr)
        return;
    for (const auto& slot : resourcePanelSlots) {
        if (slot.resourceId != resourceId)
            continue;
        if (auto* panel = slot.resourcePanel.Get()) {
            panel->SetIcon(definition->icon);
            panel->SetAmount(resources->GetAmount(resourceId));
        }
    }
}

APIARY_REGISTER_COMPONENT(BaseZoneHeaderBar);

}  // namespace Modules::Game::BaseZone::UI
