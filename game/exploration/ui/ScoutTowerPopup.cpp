/*
 * Shows the scout tower's popup with its exploration tab and its storage tab. Opening it runs
 * Init, which hands the building id to the first tab and fills the second. Button clicks only ask
 * ExplorationManager to act; its send, change and collect events then make the exploration tab
 * redraw itself from the manager's current record. While a bee is out, Update also refreshes the
 * countdown and the prices at intervals. The manager does not credit a collected bee's rewards, so
 * the collect handler here either passes them to the particles of the base zone screen or credits
 * them itself.
 */
#include "game/exploration/ui/ScoutTowerPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/screens/ScreenManager.h"
#include "framework/utilities/UnixTime.h"
#include "game/basezone/dataobjects/ShowScoutTownerPopupArgs.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/ui/BaseZoneScreen.h"
#include "game/basezone/ui/Shown.h"
#include "game/basezone/utilities/ConstructionTimer.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/exploration/managers/ExplorationManager.h"
#include "game/resources/managers/ResourceManager.h"
#include "game/ui/widgets/PriceDisplay.h"
#include "game/ui/widgets/Show.h"

namespace Modules::Game::Exploration::UI {

using BaseZone::UI::SetShown;
using BaseZone::Utilities::ConstructionTimer;
using Framework::Services::ServiceContainer;
using Framework::Utilities::UnixTime;

// Small items.

void ExplorationRewardItem::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    Game::UI::Widgets::ShowSprite(imageIcon, icon);
}

void ExplorationRewardItem::SetAmount(std::int32_t amount) {
    Game::UI::Widgets::ShowAmount(textAmount, amount);
}

void StorageItem::SetIcon(const Engine::AssetRef<Engine::Sprite>& icon) {
    Game::UI::Widgets::ShowSprite(imageIcon, icon);
}

void StorageItem::SetName(const std::string& name) {
    Game::UI::Widgets::ShowText(textName, name);
}

void StorageItem::SetAmount(std::int32_t amount) {
    Game::UI::Widgets::ShowAmount(textAmount, amount);
}

// The exploration tab.

void ExplorationTabViewContent::Awake() {
    // The services are looked up once and may be null, so the methods below test them before use.
    buildings_ = ServiceContainer::Get<BaseZone::Managers::BaseBuildingManager>();
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    explorations_ = ServiceContainer::Get<Managers::ExplorationManager>();
    resources_ = ServiceContainer::Get<Resources::Managers::ResourceManager>();
    screens_ = ServiceContainer::Get<Framework::UI::Screens::ScreenManager>();
    auto* explorations = explorations_.Get();
    const auto* definitions = explorations != nullptr ? explorations->explorationBeeDefinitions.Get() : nullptr;
    // The tab deals in one kind of bee, the first in the definitions. If there are none, the three
    // ids keep their initial values.
    if (definitions != nullptr && !definitions->items.empty()) {
        explorationBeeType_ = definitions->items.front().explorationBeeType;
        currencyId_ = definitions->items.front().currencyId;
        currencyIdFinish_ = definitions->items.front().currencyIdFinish;
    }

    // The clicks change nothing on screen themselves: a successful action raises a manager event,
    // and that event redraws the tab. A refused one leaves the display as it was.
    if (auto* panel = sendPanel.Get())
        if (auto* button = panel->sendButton.Get())
            button->onClick.Add([this] { SendExplorationBee(); }, this);
    if (auto* panel = inProgressPanel.Get()) {
        if (auto* button = panel->accelerateButton.Get())
            button->onClick.Add([this] { AccelerateExplorationBee(); }, this);
        if (auto* button = panel->finishButton.Get())
            button->onClick.Add([this] { FinishExplorationBee(); }, this);
        if (auto* button = panel->collectButton.Get())
            button->onClick.Add([this] { CollectExplorationBee(); }, this);
        if (auto* button = panel->rewardedVideoButton.Get())
            button->onVideoRewarded.Add([this] { OnVideoRewarded(); }, this);
    }

    // Every handler ends with the tab.
    if (auto* currencies = currencies_.Get())
        currencies->onChange.Add(
            [this](const Currency::Events::CurrencyChangeEvent& e) {
                // The finish price is paid in its own currency: its balance decides that button too.
                if (e.currencyId == currencyId_ || e.currencyId == currencyIdFinish_)
                    UpdateButtons();
            },
            this);
    if (explorations != nullptr) {
        explorations->onExplorationBeeChange.Add([this](const Events::ExplorationBeeChangeEvent&) { UpdateAll(); },
                                                 this);
        explorations->onExplorationBeeSend.Add([this](const Events::ExplorationBeeSendEvent&) { UpdateAll(); },
                                               this);
        // Collecting has a handler of its own because it must pay out the rewards as well as
        // redraw. They come with the event, since the record can no longer be asked for them.
        explorations->onExplorationBeeCollect.Add(
            [this](const Events::ExplorationBeeCollectEvent& e) { OnCollect(e); }, this);
    }
}

// A bee sent before the popup was opened raises no event now, so the first drawing cannot wait for
// one.
void ExplorationTabViewContent::Start() {
    UpdateAll();
}

// An unknown building or a missing service gives 0, the same as a tower that is not built, so
// callers need just one test.
std::int32_t ExplorationTabViewContent::TowerLevel() const {
    const auto* data = buildings_ ? buildings_->FindBaseBuildingData(baseBuildingId) : nullptr;
    return data != nullptr ? data->level : 0;
}

// Gives 0 for no bee, unlike the manager's GetCurrentExplorationBeeId, which gives -1. The callers
// here test against 0, so the two must not be swapped.
std::int32_t ExplorationTabViewContent::explorationBeeId() const {
    const auto* bee = explorations_ ? explorations_->GetCurrentExplorationBee() : nullptr;
    return bee != nullptr ? bee->explorationBeeId : 0;
}

// Runs its body only while a bee is out, and then once per kRefreshSeconds of world time; the trip
// itself is timed in Unix seconds. When the bee is back, shouldUpdate_ turns false and one last
// UpdateAll switches to the collect state. After that nothing is refreshed here until an event
// leads to UpdateAll and a new bee sets the flag again.
void ExplorationTabViewContent::Update() {
    const double now = world().time().time;
    if (now < nextRefresh_ || !shouldUpdate_)
        return;
    UpdateProgressBar();
    // The finish price falls with the countdown; a clock set back raises it again.
    UpdateButtons();
    nextRefresh_ = now + kRefreshSeconds;
    const auto* explorations = explorations_.Get();
    const std::int32_t id = explorationBeeId();
    shouldUpdate_ = explorations != nullptr && id != 0 && !explorations->HasExplorationBeeReturned(id);
    if (!shouldUpdate_)
        UpdateAll();
}

// Decides anew whether Update has to tick, then fills the panels and shows them last, so a panel
// appears with its contents already current. With an unknown building nothing is touched, not even
// the flag. The contents are skipped for an unbuilt tower, as their panels stay hidden.
void ExplorationTabViewContent::UpdateAll() {
    if (!buildings_ || buildings_->FindBaseBuildingData(baseBuildingId) == nullptr)
        return;
    const auto* explorations = explorations_.Get();
    const std::int32_t id = explorationBeeId();
    shouldUpdate_ = explorations != nullptr && id != 0 && !explorations->HasExplorationBeeReturned(id);
    if (TowerLevel() > 0) {
        UpdateInProgressPanel();
        UpdateProgressBar();
        UpdateButtons();
    }
    UpdateVisibility();
}

// Only adds items that are still lacking, so it can run on each redraw during a trip. Without a
// bee it returns early and leaves old items in place; OnCollect relies on that.
void ExplorationTabViewContent::UpdateInProgressPanel() {
    const auto* bee = explorations_ ? explorations_->GetCurrentExplorationBee() : nullptr;
    auto* panel = inProgressPanel.Get();
    auto* rewards = panel != nullptr ? panel->panelRewards.Get() : nullptr;
    const Engine::Template* prefab = explorationRewardItemPrefab.Get();
    const auto* resources = resources_.Get();
    if (bee == nullptr || rewards == nullptr || prefab == nullptr || resources == nullptr)
        return;
    // One item per resource: several draws of one resource show the first entry's amount.
    const auto entries = bee->resources;
    for (const auto& entry : entries) {
        // Read again on each pass so that items made earlier in this loop count too: draws of 1,
        // 3, 1 make items for 1 and 3, and the third entry is skipped.
        const auto items = RewardItems();
        if (std::any_of(items.begin(), items.end(),
                        [&](const ExplorationRewardItem* item) { return item->resourceId == entry.resourceId; }))
            continue;
        const auto* definition = resources->FindResourceDefinition(entry.resourceId);
        if (definition == nullptr)
            continue;
        Engine::GameObject* instance = Engine::Instantiate(world(), *prefab, &rewards->gameObject());
        auto* item = instance != nullptr ? instance->GetComponent<ExplorationRewardItem>() : nullptr;
        // An instance without the component could not be found by RewardItems later and would stay
        // in the panel for good, so it is destroyed at once.
        if (item == nullptr) {
            if (instance != nullptr)
                world().Destroy(*instance);
            continue;
        }
        // The id is the key for the duplicate test above and for finding the particles' starting
        // point when the bee is collected.
        item->resourceId = entry.resourceId;
        item->SetAmount(entry.amount);
        item->SetIcon(definition->icon);
    }
}

// Reads the items from the panel's children instead of keeping a list, so there is no second
// record to hold in step.
std::vector<ExplorationRewardItem*> ExplorationTabViewContent::RewardItems() const {
    std::vector<ExplorationRewardItem*> items;
    const auto* panel = inProgressPanel.Get();
    const auto* rewards = panel != nullptr ? panel->panelRewards.Get() : nullptr;
    if (rewards == nullptr)
        return items;
    // Items marked for destruction do not count. Otherwise a new bee sent soon after a collect
    // could find the old item for a resource and get none of its own.
    for (auto* item : rewards->gameObject().GetComponentsInChildren<ExplorationRewardItem>(true))
        if (!item->gameObject().doomed())
            items.push_back(item);
    return items;
}

void ExplorationTabViewContent::UpdateProgressBar() {
    const auto* bee = explorations_ ? explorations_->GetCurrentExplorationBee() : nullptr;
    auto* panel = inProgressPanel.Get();
    if (bee == nullptr || panel == nullptr)
        return;
    const std::int64_t now = UnixTime::now();
    if (auto* bar = panel->progressBar.Get())
        bar->SetProgress(ConstructionTimer::Progress(bee->timeStart, bee->timeEnd, now));
    // Held at 0, because timeEnd lies in the past once a bee has been back for a while or an
    // accelerator has taken it beyond the present.
    Game::UI::Widgets::ShowText(panel->textTimer,
                                ConstructionTimer::FormatRemaining(std::max<std::int64_t>(bee->timeEnd - now, 0)));
}

// Without a bee only the send button is updated. With one, the buttons follow two facts, returned
// or not and accelerators or not: out with 2 accelerators shows accelerate and finish, out with
// none shows the video and finish, and back shows collect alone.
void ExplorationTabViewContent::UpdateButtons() {
    const std::int32_t level = TowerLevel();
    auto* explorations = explorations_.Get();
    if (level == 0 || explorations == nullptr)
        return;
    const auto* bee = explorations->GetCurrentExplorationBee();
    if (bee == nullptr) {
        auto* panel = sendPanel.Get();
        Game::UI::Widgets::ShowPriceOn(currencies_.Get(), panel != nullptr ? panel->sendButton.Get() : nullptr,
                                       explorations->GetExplorationBeeCosts(explorationBeeType_, level),
                                       explorations->CanSendExplorationBee(explorationBeeType_, level));
        return;
    }
    auto* panel = inProgressPanel.Get();
    if (panel == nullptr)
        return;
    const std::int32_t id = bee->explorationBeeId;
    const bool returned = explorations->HasExplorationBeeReturned(id);
    if (auto* button = panel->accelerateButton.Get()) {
        button->SetAmount(bee->accelerators);
        SetShown(button, !returned && bee->accelerators > 0);
    }
    // The exact opposite of the accelerate button while the bee is out: the video is offered only
    // when there is no accelerator left to spend.
    SetShown(panel->rewardedVideoButton.Get(), !returned && bee->accelerators <= 0);
    auto* finish = panel->finishButton.Get();
    Game::UI::Widgets::ShowPriceOn(currencies_.Get(), finish, explorations->GetExplorationBeeFinishCosts(id),
                                   explorations->CanFinishExplorationBee(id));
    // Visibility depends on the bee being out and not on the balance, so a player who cannot pay
    // still sees the price.
    SetShown(finish, !returned);
    if (auto* button = panel->collectButton.Get()) {
        button->SetIsEnabled(returned);
        SetShown(button, returned);
    }
}

// For levels from 0 up exactly one of the three panels is shown. Level 0 wins over a running trip:
// both other panels also ask for a level above 0.
void ExplorationTabViewContent::UpdateVisibility() {
    const std::int32_t level = TowerLevel();
    const bool bee = explorationBeeId() != 0;
    SetShown(unavailablePanel.Get(), level == 0);
    SetShown(sendPanel.Get(), !bee && level > 0);
    SetShown(inProgressPanel.Get(), bee && level > 0);
}

// Tests again at the click, because the button's state is only as recent as the last refresh. The
// level is read now too, so an upgrade made meanwhile sends the bee at the new level and its
// price.
void ExplorationTabViewContent::SendExplorationBee() {
    auto* explorations = explorations_.Get();
    const std::int32_t level = TowerLevel();
    if (explorations != nullptr && explorations->CanSendExplorationBee(explorationBeeType_, level))
        explorations->SendExplorationBee(explorationBeeType_, level);
}

void ExplorationTabViewContent::AccelerateExplorationBee() {
    auto* explorations = explorations_.Get();
    const std::int32_t id = explorationBeeId();
    if (explorations != nullptr && id != 0 && explorations->CanAccelerateExplorationBee(id))
        explorations->AccelerateExplorationBee(id);
}

// The price on the button may be up to one refresh old; the manager charges for the time left at
// this call.
void ExplorationTabViewContent::FinishExplorationBee() {
    auto* explorations = explorations_.Get();
    const std::int32_t id = explorationBeeId();
    if (explorations != nullptr && id != 0 && explorations->CanFinishExplorationBee(id))
        explorations->FinishExplorationBee(id);
}

void ExplorationTabViewContent::CollectExplorationBee() {
    auto* explorations = explorations_.Get();
    const std::int32_t id = explorationBeeId();
    if (explorations != nullptr && id != 0 && explorations->HasExplorationBeeReturned(id))
        explorations->CollectExplorationBee(id);
}

// The id is read when the reward arrives and not when the video starts, so the accelerator goes to
// the bee that is current at that moment.
void ExplorationTabViewContent::OnVideoRewarded() {
    auto* explorations = explorations_.Get();
    const std::int32_t id = explorationBeeId();
    if (explorations != nullptr && id != 0)
        explorations->AddAccelerator(id, 1);
}

// The order is needed. UpdateAll finds no bee any more and changes panels but leaves the reward
// items, which SpawnRewardParticles needs as starting points. Removed earlier, they would leave it
// nothing to spawn from while it still returned true, and the rewards would be neither shown nor
// credited.
void ExplorationTabViewContent::OnCollect(const Events::ExplorationBeeCollectEvent& e) {
    UpdateAll();
    if (!SpawnRewardParticles(e.resources)) {
        // The bee's record is gone already: without a header to fly to, the resources are credited here
        // rather than lost.
        if (auto* resources = resources_.Get())
            for (const auto& entry : e.resources)
                if (resources->FindResourceDefinition(entry.resourceId) != nullptr)
                    resources->Credit(entry.resourceId, entry.amount);
    }
    RemoveRewardItems();
}

// Returns false only before the first particle is spawned, when the screen or its particle system
// is missing or inactive. The caller can therefore credit the full list on false without paying
// part of it twice.
bool ExplorationTabViewContent::SpawnRewardParticles(
    const std::vector<DataObjects::ExplorationBeeResourceData>& resources) {
    auto* screens = screens_.Get();
    auto* screen = screens != nullptr ? screens->Find<BaseZone::UI::BaseZoneScreen>(BaseZone::UI::BaseZoneScreen::kScreenId)
                                      : nullptr;
    if (screen == nullptr || !screen->gameObject().activeInHierarchy())
        return false;
    auto* pool = screen->resourceParticleSystem.Get();
    if (pool == nullptr || !pool->gameObject().activeInHierarchy())
        return false;
    const auto items = RewardItems();
    // Goes through the draws and not the items: draws of 1, 1, 3 give three circles, two of them
    // from the same item, so both amounts of resource 1 are handed over although the item shows
    // only one.
    for (const auto& entry : resources) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const ExplorationRewardItem* item) {
            return item->resourceId == entry.resourceId;
        });
        if (found == items.end())
            continue;
        // Particles start at the icon, or at the item itself when it has no icon.
        const Engine::Component* from = (*found)->imageIcon.Get();
        if (from == nullptr)
            from = *found;
        // The item's centre on the screen is converted to the particle layer's coordinates;
        // without a rectangle the circle starts at the layer's origin.
        const auto* rect = from->gameObject().GetComponent<Engine::RectTransform>();
        const Engine::Vec2 at = rect != nullptr ? screen->ToParticleLayer(rect->screenRect().Center()) : Engine::Vec2{};
        pool->SpawnCircle(at, kRewardRadius, kRewardDelay, {entry.resourceId, entry.amount});
    }
    return true;
}

// UpdateInProgressPanel never removes anything, so without this the next trip would show the last
// one's rewards beside its own. RewardItems returns a list of its own, which the loop can walk
// while items are destroyed.
void ExplorationTabViewContent::RemoveRewardItems() {
    for (auto* item : RewardItems()) world().Destroy(item->gameObject());
}

// The storage tab.

void StorageTabViewContent::Awake() {
    // Fill subscribes as well, so it makes no difference which of the two runs first.
    Subscribe();
}

// Can be called repeatedly but subscribes once. If the resource manager is not there yet,
// subscribed_ stays false and the next call tries again.
void StorageTabViewContent::Subscribe() {
    if (subscribed_)
        return;
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    resources_ = ServiceContainer::Get<Resources::Managers::ResourceManager>();
    auto* resources = resources_.Get();
    if (resources == nullptr)
        return;
    subscribed_ = true;
    // Ends with the tab.
    resources->onChange.Add(
        [this](const Resources::Events::ResourceChangeEvent& e) {
            // The items are held by reference objects that can come back empty, hence the null
            // test. The event carries the new total, so the amount is set and not added to.
            for (const auto& ref : storageItems_)
                if (auto* item = ref.Get(); item != nullptr && item->resourceId == e.resourceId)
                    item->SetAmount(e.totalAmount);
        },
        this);
}

// Makes one item per defined resource, including those the player has none of. It does not clear
// earlier items, so it expects to run once per popup: a second call would append the whole list
// again.
void StorageTabViewContent::Fill() {
    // Must come first: it sets resources_ and localization_, without which the definitions below
    // could not be reached if Awake has not run yet.
    Subscribe();
    auto* content = rectTransformContent.Get();
    const Engine::Template* prefab = storageItemPrefab.Get();
    const auto* resources = resources_.Get();
    const auto* definitions = resources != nullptr ? resources->resourceDefinitions.Get() : nullptr;
    if (content == nullptr || prefab == nullptr || definitions == nullptr)
        return;
    for (const auto& definition : definitions->items) {
        Engine::GameObject* instance = Engine::Instantiate(world(), *prefab, &content->gameObject());
        auto* item = instance != nullptr ? instance->GetComponent<StorageItem>() : nullptr;
        if (item == nullptr) {
            if (instance != nullptr)
                world().Destroy(*instance);
            continue;
        }
        item->resourceId = definition.resourceId;
        item->SetIcon(definition.icon);
        // Without a localization service the name from the definition is shown as it stands.
        item->SetName(localization_ ? localization_->GetLoca(definition.name) : definition.name);
        // From here on the change handler can find the item, so the amount set below is kept
        // current by later events.
        storageItems_.emplace_back(item);
        item->SetAmount(resources->GetAmount(definition.resourceId));
    }
}

// The popup.

void ScoutTowerPopup::Init(const Framework::UI::Popups::PopupArgs* args) {
    PopupBehaviour::Init(args);
    // The cast gives null for missing arguments as well as for those of another popup; the base
    // class has been initialised by then, but no building is set and no tab is filled.
    const auto* show = dynamic_cast<const BaseZone::DataObjects::ShowScoutTownerPopupArgs*>(args);
    if (show == nullptr)
        return;
    // Comes before the tab takes its id from baseBuildingId_. The exploration tab draws nothing
    // until it has the id of a known building.
    SetBuilding(show->baseBuildingId);
    if (auto* tab = explorationTabViewContent.Get())
        tab->baseBuildingId = baseBuildingId_;
    if (auto* tab = storageTabViewContent.Get())
        tab->Fill();
    if (auto* view = tabView.Get())
        view->ShowFirstTab();
    UpdateAll();
}

APIARY_REGISTER_COMPONENT(ExplorationSendPanel);
APIARY_REGISTER_COMPONENT(ExplorationInProgressPanel);
APIARY_REGISTER_COMPONENT(ExplorationRewardItem);
APIARY_REGISTER_COMPONENT(ExplorationTabViewContent);
APIARY_REGISTER_COMPONENT(StorageItem);
APIARY_REGISTER_COMPONENT(StorageTabViewContent);
APIARY_REGISTER_COMPONENT(ScoutTowerPopup);

}  // namespace Modules::Game::Exploration::UI
