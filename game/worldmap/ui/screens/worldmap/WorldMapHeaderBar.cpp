/*
 * Keeps the header's panels equal to the balances held by the currency and resource managers.
 * Awake turns the authored slots into maps from id to panel and subscribes to both managers'
 * change events, and Start draws every defined id once. After that, each event redraws the panel
 * for the id it carries. Drawing needs both a definition and a panel, so an id that lacks either
 * is passed over.
 */
#include "game/worldmap/ui/screens/worldmap/WorldMapHeaderBar.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/resources/managers/ResourceManager.h"

namespace Modules::Game::WorldMap::UI::Screens::WorldMap {

using Framework::Services::ServiceContainer;

namespace {

// Gives null both for an id that has no entry and for an entry whose reference is empty, so
// callers need a single check.
template <class Panel>
Panel* FindIn(const std::map<std::int32_t, Engine::Ref<Panel>>& panels, std::int32_t id) {
    const auto it = panels.find(id);
    return it != panels.end() ? it->second.Get() : nullptr;
}

}  // namespace

void WorldMapHeaderBar::Awake() {
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    resourceManager_ = ServiceContainer::Get<Resources::Managers::ResourceManager>();
    // Assignment overwrites: if two slots carry id 3, the map keeps the second slot's panel and
    // updates no longer reach the first.
    for (const CurrencyPanelSlot& slot : currencyPanelSlots)
        currencyPanels_[slot.currencyId] =
            Engine::Ref<Game::UI::Widgets::CurrencyPanel>(slot.currencyPanel.Get());
    for (const ResourcePanelSlot& slot : resourcePanelSlots)
        resourcePanels_[slot.resourceId] =
            Engine::Ref<Game::UI::Widgets::ResourcePanel>(slot.resourcePanel.Get());
    // Subscribed after the maps are filled, so that a change event finds its panel.
    if (currencyManager_)
        currencyManager_->onChange.Add(
            [this](const Currency::Events::CurrencyChangeEvent& e) { OnCurrencyChange(e); }, this);
    if (resourceManager_)
        resourceManager_->onChange.Add(
            [this](const Resources::Events::ResourceChangeEvent& e) { OnResourceChange(e); }, this);
}

// Events tell only of changes, so the balances that already exist have to be drawn once here.
void WorldMapHeaderBar::Start() {
    UpdateAll();
}

// Walks the definitions and not the slots, so a slot whose id has no definition is left untouched.
void WorldMapHeaderBar::UpdateAll() {
    if (currencyManager_) {
        if (const auto* definitions = currencyManager_->currencyDefinitions.Get())
            for (const auto& definition : *definitions) UpdateCurrencyPanel(definition.currencyId);
    }
    if (resourceManager_) {
        if (const auto* definitions = resourceManager_->resourceDefinitions.Get())
            for (const auto& definition : *definitions) UpdateResourcePanel(definition.resourceId);
    }
}

void WorldMapHeaderBar::UpdateCurrencyPanel(std::int32_t currencyId) {
    // A missing manager gives a null definition, so the check below also covers the GetAmount
    // call.
    const auto* definition =
        currencyManager_ ? currencyManager_->FindCurrencyDefinition(currencyId) : nullptr;
    Game::UI::Widgets::CurrencyPanel* panel = FindCurrencyPanel(currencyId);
    if (definition == nullptr || panel == nullptr)
        return;
    panel->SetIcon(definition->icon);
    panel->SetAmount(currencyManager_->GetAmount(currencyId));
}

// Takes the same path as UpdateCurrencyPanel, with the resource manager's definitions and
// balances.
void WorldMapHeaderBar::UpdateResourcePanel(std::int32_t resourceId) {
    const auto* definition =
        resourceManager_ ? resourceManager_->FindResourceDefinition(resourceId) : nullptr;
    Game::UI::Widgets::ResourcePanel* panel = FindResourcePanel(resourceId);
    if (definition == nullptr || panel == nullptr)
        return;
    panel->SetIcon(definition->icon);
    panel->SetAmount(resourceManager_->GetAmount(resourceId));
}

// Only the id is taken from the event; the amount is read again from the manager, so the panel
// shows the balance as it stands now.
void WorldMapHeaderBar::OnCurrencyChange(const Currency::Events::CurrencyChangeEvent& e) {
    UpdateCurrencyPanel(e.currencyId);
}

void WorldMapHeaderBar::OnResourceChange(const Resources::Events::ResourceChangeEvent& e) {
    UpdateResourcePanel(e.resourceId);
}

Game::UI::Widgets::CurrencyPanel* WorldMapHeaderBar::FindCurrencyPanel(std::int32_t currencyId) const {
    return FindIn(currencyPanels_, currencyId);
}

Game::UI::Widgets::ResourcePanel* WorldMapHeaderBar::FindResourcePanel(std::int32_t resourceId) const {
    return FindIn(resourcePanels_, resourceId);
}

APIARY_REGISTER_COMPONENT(WorldMapHeaderBar);

}  // namespace Modules::Game::WorldMap::UI::Screens::WorldMap
