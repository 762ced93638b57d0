/*
 * Shows the researches as tabs, one per category, each with a page of research entries. The popup
 * creates tabs, pages and entries from prefabs and gives each entry just a research id; the entry
 * then reads everything else from the managers. A click on an entry only asks the research manager
 * to buy. The display changes when the manager's unlock event comes back, so a refused purchase
 * leaves the bought state on screen as it was. Currency changes refresh the price button through a
 * second event.
 */
#include "game/research/ui/ResearchPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/basezone/dataobjects/ShowResearchPopupArgs.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/ui/Shown.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/research/managers/ResearchManager.h"
#include "game/ui/widgets/PriceDisplay.h"
#include "game/ui/widgets/Show.h"

namespace Modules::Game::Research::UI {

using BaseZone::UI::SetShown;
using Framework::Services::ServiceContainer;

namespace {

// Creates an instance of the prefab and returns its T. The result is null when the prefab is
// unset, instantiation fails or the instance has no T; in the last case the instance is destroyed
// again, so no useless object stays under the parent.
template <class T>
T* InstantiateWith(Engine::World& world, const Engine::AssetRef<Engine::Template>& prefab, Engine::GameObject* parent) {
    const Engine::Template* tmpl = prefab.Get();
    if (tmpl == nullptr)
        return nullptr;
    Engine::GameObject* instance = Engine::Instantiate(world, *tmpl, parent);
    T* component = instance != nullptr ? instance->GetComponent<T>() : nullptr;
    if (component == nullptr && instance != nullptr)
        world.Destroy(*instance);
    return component;
}

}  // namespace

// Tabs.

void ResearchTabViewItem::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    icon_ = icon;
    Game::UI::Widgets::ShowSprite(imageIcon, icon);
}

void ResearchTabViewItem::SetTitle(const std::string& title) {
    title_ = title;
    Game::UI::Widgets::ShowText(textTitle, title);
}

void ResearchTabViewContent::Add(Engine::Component& researchItem) {
    // Without a column the entry stays where BuildTabs created it, directly under the page object.
    if (auto* column = rectTransformContent.Get())
        researchItem.transform().SetParent(&column->transform(), false);
}

// One research.

void ResearchItem::Awake() {
    buildings_ = ServiceContainer::Get<BaseZone::Managers::BaseBuildingManager>();
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    researches_ = ServiceContainer::Get<Managers::ResearchManager>();
    // The click is connected before the id has been checked; UnlockResearch tests defined_ itself
    // and ignores clicks until Start has succeeded.
    if (auto* button = unlockButton.Get())
        button->onClick.Add([this] { UnlockResearch(); }, this);
    // Both handlers end with the item.
    if (auto* currencies = currencies_.Get())
        currencies->onChange.Add(
            [this](const Currency::Events::CurrencyChangeEvent&) {
                // A balance change can only affect whether the price is affordable, so texts and
                // bought state are not redrawn.
                if (defined_)
                    UpdateButtons();
            },
            this);
    if (auto* researches = researches_.Get())
        researches->onUnlockResearch.Add(
            [this](const Events::UnlockResearchEvent& e) {
                // The event reaches the entries of all researches, and each reacts to its own id
                // only. A research listed in two categories has two entries with the same id, and
                // both refresh.
                if (!defined_ || e.researchId != researchId)
                    return;
                UpdateButtons();
                UpdateVisibility();
                // The hint goes with the purchase.
                UpdateInfo();
            },
            this);
}

// The id is checked here and not in Awake because BuildTabs assigns it after creating the entry.
// For an unknown id defined_ stays false, which turns the event handlers and the click into
// no-ops.
void ResearchItem::Start() {
    const auto* researches = researches_.Get();
    if (researches == nullptr || researches->FindResearchDefinition(researchId) == nullptr) {
        Engine::Log::Warning("researchDefinition not found: {0}", researchId);
        return;
    }
    defined_ = true;
    UpdateAll();
}

// Without a research manager the research counts as not bought.
bool ResearchItem::Bought() const {
    return researches_ && researches_->IsResearchComplete(researchId);
}

void ResearchItem::UpdateAll() {
    UpdateInfo();
    UpdateButtons();
    UpdateVisibility();
}

void ResearchItem::UpdateInfo() {
    const auto* definition = researches_ ? researches_->FindResearchDefinition(researchId) : nullptr;
    if (definition == nullptr)
        return;
    // Without a localization service the raw key is shown in place of the text.
    const auto text = [this](const std::string& key) { return localization_ ? localization_->GetLoca(key) : key; };
    Game::UI::Widgets::ShowSprite(imageThumbnail, definition->thumbnail);
    Game::UI::Widgets::ShowText(textName, text(definition->name));
    const bool bought = Bought();
    // The note tells what is still needed, so a bought research hides it and skips working out its
    // text.
    SetShown(textNote.Get(), !bought);
    if (bought)
        return;
    const auto* buildings = buildings_.Get();
    // An unknown building gives an empty name; the note is still shown, with its level filled in.
    const auto* building =
        buildings != nullptr ? buildings->FindBaseBuildingDefinitionById(definition->baseBuildingId) : nullptr;
    const std::string buildingName = building != nullptr ? text(building->name) : std::string();
    // researches_ needs no null test here, since the definition above was found through it.
    const std::int32_t level = researches_->GetResearchRequiredBaseBuildingLevel(researchId);
    // A research that needs level 2 gets 2 for {baseBuildingLevel}. Without localization the note
    // is shown as authored, placeholders included.
    Game::UI::Widgets::ShowText(
        textNote, localization_ ? localization_->GetLoca(definition->note, {{"baseBuildingName", buildingName},
                                                                            {"baseBuildingLevel", level}})
                                : definition->note);
}

// Price and availability are asked for again on each call, so the button follows the balance, the
// building gate and the bought state as they are at that moment.
void ResearchItem::UpdateButtons() {
    if (const auto* researches = researches_.Get())
        Game::UI::Widgets::ShowPriceOn(currencies_.Get(), unlockButton.Get(),
                                       researches->GetResearchUnlockCosts(researchId),
                                       researches->CanUnlockResearch(researchId));
}

// The unlocked image and the button take turns: exactly one of them is meant to show. The locked
// image is hidden in both states.
void ResearchItem::UpdateVisibility() {
    const bool bought = Bought();
    SetShown(imageLocked.Get(), false);
    SetShown(imageUnlocked.Get(), bought);
    SetShown(unlockButton.Get(), !bought);
}

void ResearchItem::UnlockResearch() {
    if (auto* researches = researches_.Get(); researches != nullptr && defined_)
        researches->UnlockResearch(researchId);
}

// The popup.

void ResearchPopup::Awake() {
    BuildingTabsPopup::Awake();
    // Both services must be set before Init runs, because BuildTabs reads them.
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    researches_ = ServiceContainer::Get<Managers::ResearchManager>();
}

void ResearchPopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    PopupBehaviour::Init(args);
    // Null or arguments of another type end here, before any tab is built.
    const auto* show = dynamic_cast<const BaseZone::DataObjects::ShowResearchPopupArgs*>(args);
    if (show == nullptr)
        return;
    SetBuilding(show->baseBuildingId);
    Engine::Log::Info("research building: {0}", baseBuildingId_);
    BuildTabs();
    // Needs the tabs that BuildTabs has just added to the view.
    if (auto* view = tabView.Get())
        view->ShowFirstTab();
    UpdateAll();
}

void ResearchPopup::BuildTabs() {
    auto* view = tabView.Get();
    const auto* researches = researches_.Get();
    const auto* definitions = researches != nullptr ? researches->researchDefinitions.Get() : nullptr;
    if (view == nullptr || definitions == nullptr)
        return;
    Engine::GameObject* items = view->rectTransformTabViewItems ? &view->rectTransformTabViewItems->gameObject() : nullptr;
    Engine::GameObject* pages =
        view->rectTransformTabViewContents ? &view->rectTransformTabViewContents->gameObject() : nullptr;
    for (const auto& category : *definitions) {
        auto* tab = InstantiateWith<ResearchTabViewItem>(world(), researchTabViewItemPrefab, items);
        auto* page = InstantiateWith<ResearchTabViewContent>(world(), researchTabViewContentPrefab, pages);
        if (tab == nullptr || page == nullptr)
            return;
        // Tab and page share this id, which is how a selected tab finds its page: category 2 gives
        // "tab_2" on both.
        const std::string tabId = "tab_" + std::to_string(category.categoryId);
        tab->tabId = tabId;
        tab->SetIcon(category.icon);
        tab->SetTitle(localization_ ? localization_->GetLoca(category.name) : category.name);
        page->tabId = tabId;
        for (const auto& research : category.items) {
            auto* entry = InstantiateWith<ResearchItem>(world(), researchItemPrefab, &page->gameObject());
            // A failed entry is skipped alone; the rest of the category is still built.
            if (entry == nullptr)
                continue;
            // Must be set before the entry's Start, which looks the definition up by this id.
            entry->researchId = research.researchId;
            page->Add(*entry);
        }
        view->AddTab(*tab, *page);
        // Tabs made here are not in the view's lists yet, nor does the view listen to them.
        Engine::ObjectRef<Framework::UI::Widgets::TabViewItem> tabRef;
        tabRef.Set(tab);
        view->tabViewItems.push_back(tabRef);
        Engine::ObjectRef<Framework::UI::Widgets::TabViewContent> pageRef;
        pageRef.Set(page);
        view->tabViewContents.push_back(pageRef);
        // The view is passed as the owner too, so the handler ends with the view whose pointer it
        // captures.
        tab->onSelect.Add([view](const std::string& id) { view->ShowTab(id); }, view);
    }
}

APIARY_REGISTER_COMPONENT(ResearchTabViewItem);
APIARY_REGISTER_COMPONENT(ResearchTabViewContent);
APIARY_REGISTER_COMPONENT(ResearchItem);
APIARY_REGISTER_COMPONENT(ResearchPopup);

}  // namespace Modules::Game::Research::UI
