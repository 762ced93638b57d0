/*
 * Connects one storage building in a shown zone to its saved record. Awake fetches the managers,
 * subscribes to storage events and the tap handler, and draws once. After that, each matching
 * event redraws the fill frame, the collectable icon and the HUD from the record, which is looked
 * up afresh instead of being kept. A tap goes the other way, into the storage manager or a popup.
 */
#include "game/workerzone/components/StorageComponent.h"

#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/workerzone/dataobjects/StoragePopupArgs.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Components {

using Framework::Services::ServiceContainer;

void StorageComponent::Awake() {
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    popupManager_ = ServiceContainer::Get<Framework::UI::Popups::PopupManager>();
    storageManager_ = ServiceContainer::Get<Managers::StorageManager>();
    workerZoneManager_ = ServiceContainer::Get<Managers::WorkerZoneManager>();
    // Without a storage manager nothing is subscribed, and the storage is drawn as empty and not
    // collectable.
    if (Managers::StorageManager* storages = storageManager_.Get()) {
        // An upgrade changes the capacity, so the fill and the collectable icon are drawn again as well.
        storages->onUnlockStorage.Add(
            [this](const Events::UnlockStorageEvent& e) {
                // The manager's events cover all storages, so each component picks out its own by
                // id.
                if (e.storageId == storageId)
                    UpdateAll();
            },
            this);
        storages->onUpgradeStorage.Add(
            [this](const Events::UpgradeStorageEvent& e) {
                if (e.storageId == storageId)
                    UpdateAll();
            },
            this);
        storages->onStorageChange.Add(
            [this](const Events::StorageChangeEvent& e) {
                if (e.storageId == storageId)
                    UpdateAll();
            },
            this);
    }
    if (UI::Components::InteractableComponent* tap = interactable.Get())
        tap->onInteraction.Add([this] { OnInteraction(); }, this);
    // Events report later changes only, so the state at creation has to be drawn here.
    UpdateAll();
}

DataObjects::StorageData* StorageComponent::storageData() const {
    const Managers::StorageManager* storages = storageManager_.Get();
    return storages != nullptr ? storages->GetStorageData(storageId) : nullptr;
}

bool StorageComponent::isUnlocked() const {
    const DataObjects::StorageData* data = storageData();
    // Level 0 means locked; a missing record counts as locked too.
    return data != nullptr && data->level > 0;
}

bool StorageComponent::isCollectable() const {
    const Managers::StorageManager* storages = storageManager_.Get();
    return storages != nullptr && storages->CanCollectStorage(storageId);
}

void StorageComponent::OnInteraction() {
    // Collecting comes first, so a full storage opens no popup. A true result also means the
    // manager exists, which is why it is used unchecked in the next line.
    if (isCollectable()) {
        storageManager_->CollectStorage(storageId);
        return;
    }
    Framework::UI::Popups::PopupManager* popups = popupManager_.Get();
    if (popups == nullptr)
        return;
    if (isUnlocked()) {
        // The args are a local whose address goes to Show, so the pointer is valid only until this
        // block ends.
        const DataObjects::UpgradeStoragePopupArgs args(storageId);
        popups->Show("upgrade_storage", &args);
    } else {
        const DataObjects::UnlockStoragePopupArgs args(storageId);
        popups->Show("unlock_storage", &args);
    }
}

// The three parts share no state and each copes with its own missing references, so their order
// does not matter.
void StorageComponent::UpdateAll() {
    UpdateFillFrame();
    UpdateCollectableIcon();
    UpdateHUD();
}

void StorageComponent::UpdateHUD() {
    UI::Components::BuildingHUD* hud = buildingHUD.Get();
    const DataObjects::StorageData* data = storageData();
    // Without a record the HUD keeps the values it last showed.
    if (hud == nullptr || data == nullptr)
        return;
    hud->SetIsUnlocked(data->level > 0);
    hud->SetLevel(data->level);
    hud->SetCurrencyAmount(data->amount);
}

// With five frames and a capacity of 100, an amount of 37.5 gives 0.375 * 4 = 1.5 and so frame 2,
// while 12.5 gives 0.5 and so frame 0. An amount of 250 is clamped to a full 1 and gives frame 4.
int StorageComponent::FillFrame() const {
    const UI::Components::SpriteArrayRenderer* frames = spriteArrayRenderer.Get();
    const Managers::StorageManager* storages = storageManager_.Get();
    const DataObjects::StorageData* data = storageData();
    if (frames == nullptr || data == nullptr || data->level <= 0 || frames->Count() < 2)
        return 0;
    // A record can only come from a live manager, so storages is not null here. The type is taken
    // from the record, not from this component's storageType.
    const double capacity = storages->GetStorageCapacity(data->storageType, data->level);
    // A level without a capacity row shows empty rather than dividing by zero.
    const float fill = capacity > 0 ? Engine::Clamp01(static_cast<float>(data->amount / capacity)) : 0.0f;
    // The default rounding mode sends halves to the even frame.
    return static_cast<int>(std::nearbyint(fill * static_cast<float>(frames->Count() - 1)));
}

void StorageComponent::UpdateFillFrame() {
    if (UI::Components::SpriteArrayRenderer* frames = spriteArrayRenderer.Get())
        frames->SetIndex(FillFrame());
}

void StorageComponent::UpdateCollectableIcon() {
    // Done before the checks below, so the canvas still follows the state when the icon or a
    // manager is missing.
    if (Engine::GameObject* canvas = collectableCanvas.Get())
        canvas->SetActive(isCollectable());
    Engine::Image* icon = collectableIcon.Get();
    const Managers::WorkerZoneManager* zones = workerZoneManager_.Get();
    const Currency::Managers::CurrencyManager* currencies = currencyManager_.Get();
    if (icon == nullptr || zones == nullptr || currencies == nullptr)
        return;
    // The icon follows the zone's currency. If the zone or the currency is not found, the image
    // keeps its sprite.
    const auto* zone = zones->FindWorkZoneDefinitionByStorageId(storageId);
    const auto* currency = zone != nullptr ? currencies->FindCurrencyDefinition(zone->currencyId) : nullptr;
    if (currency != nullptr)
        icon->sprite = currency->icon;
}

APIARY_REGISTER_COMPONENT(StorageComponent);

}  // namespace Modules::Game::WorkerZone::Components
