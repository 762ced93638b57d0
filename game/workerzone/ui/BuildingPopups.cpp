/*
 * Drives the popups that unlock or upgrade a generator or storage, and the one that upgrades a
 * base and buys its workers. Awake fetches the managers and wires the buttons; Init then has the
 * concrete popup accept its arguments, subscribes to balance changes and draws everything once.
 * From there a change in a currency the popup prices redraws its buttons, while a purchase goes
 * through a manager and redraws the whole popup. Accept has to succeed before Refresh,
 * RefreshButtons or Prices run, since they rely on the ids and definitions it stores. Levels are
 * looked up by id at each draw instead of being kept.
 */
#include "game/workerzone/ui/BuildingPopups.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/ui/widgets/Show.h"
#include "game/workerzone/dataobjects/BaseData.h"
#include "game/workerzone/dataobjects/BaseDefinition.h"
#include "game/workerzone/dataobjects/GeneratorData.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/GeneratorPopupArgs.h"
#include "game/workerzone/dataobjects/StorageData.h"
#include "game/workerzone/dataobjects/StorageDefinition.h"
#include "game/workerzone/dataobjects/StoragePopupArgs.h"
#include "game/workerzone/dataobjects/UpgradeBasePopupArgs.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/workerzone/ui/Prices.h"

namespace Modules::Game::WorkerZone::UI {

using Common::Classes::Numbers;
using Currency::DataObjects::CurrencyAmount;
using Framework::Services::ServiceContainer;
using Framework::UI::Popups::PopupArgs;

// Has to run before Init, which gives up when zones_ is unset. Subclasses call this first and then
// add their click handlers. Those handlers are in place even when Init rejects its arguments, so
// each one tests definition_ before it buys.
void BuildingPopup::Awake() {
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    zones_ = ServiceContainer::Get<Managers::WorkerZoneManager>();
    generators_ = ServiceContainer::Get<Managers::GeneratorManager>();
    storages_ = ServiceContainer::Get<Managers::StorageManager>();
    bases_ = ServiceContainer::Get<Managers::BaseManager>();
    workers_ = ServiceContainer::Get<Managers::WorkerManager>();
}

void BuildingPopup::Init(const PopupArgs* args) {
    // zones_ is tested first because the Accept overrides use it without a check of their own. A
    // rejection returns before the subscription, so the handler below does not run Prices on a
    // definition that was not found.
    if (!zones_ || !Accept(args))
        return;
    // The handler ends with the popup.
    if (auto* currencies = currencies_.Get())
        currencies->onChange.Add(
            [this](const Currency::Events::CurrencyChangeEvent& e) {
                // Levels and gains do not depend on the balance, so the buttons are all that needs
                // redrawing, and changes in other currencies are skipped.
                if (Prices(e.currencyId))
                    RefreshButtons();
            },
            this);
    Refresh();
}

// A template without an info panel is allowed: the popup then works without its level and count.
void BuildingPopup::ShowInfo(const Engine::AssetRef<Engine::Sprite>& thumbnail, std::int32_t level,
                             double amount, double maxAmount) {
    auto* panel = info.Get();
    if (panel == nullptr)
        return;
    panel->SetThumbnail(thumbnail);
    panel->SetLevel(level);
    panel->SetAmount(amount);
    panel->SetMaxAmount(maxAmount);
}

Engine::AssetRef<Engine::Sprite> BuildingPopup::IconOf(std::int32_t currencyId) const {
    return CurrencyIcon(currencies_.Get(), currencyId);
}

void BuildingPopup::ShowPrice(Game::UI::Widgets::CurrencyButton* button, const CurrencyAmount& price,
                              bool enabled) const {
    // The UI:: qualifier is needed: inside the class the plain name finds the member overloads,
    // which hide the free function.
    UI::ShowPrice(currencies_.Get(), button, price, enabled);
}

void BuildingPopup::ShowPrice(Game::UI::Widgets::UpgradeButton* button, const CurrencyAmount& price,
                              bool enabled) const {
    UI::ShowPrice(currencies_.Get(), button, price, enabled);
}

// Takes the two absolute values and works out the gain itself: current 10 and next 15 show a gain
// of 5. A next value of 0, as for a level past the end of a table, gives the negative of the
// current value, so 10 shows a gain of -10.
void ShowProperty(Game::UI::Widgets::ProductPropertyPanel* panel,
                  const Engine::AssetRef<Engine::Sprite>* icon, double current, double next, bool trimGain) {
    if (panel == nullptr)
        return;
    // Without an icon the panel keeps the one it already has; the speed row of the base popup uses
    // this.
    if (icon != nullptr)
        panel->SetIcon(*icon);
    panel->SetValue(Numbers::ToNiceNumber(current));
    const std::string gain = trimGain ? TrimmedAmount(next - current) : Numbers::ToNiceNumber(next - current);
    panel->SetNextValue("(+ " + gain + ")");
}

// Generators.

bool GeneratorPopup::AcceptGenerator(std::int32_t generatorId) {
    const auto* generators = generators_.Get();
    const auto* data = generators != nullptr ? generators->GetGeneratorDataById(generatorId) : nullptr;
    // Assigned before the test, so a failed lookup leaves definition_ null and the click handlers
    // do nothing. The id and zone are stored after the test and keep their previous values on
    // failure.
    definition_ = data != nullptr ? generators->FindGeneratorDefinition(data->generatorType) : nullptr;
    if (definition_ == nullptr)
        return false;
    generatorId_ = generatorId;
    zoneId_ = zones_->FindZoneIdByGeneratorId(generatorId);
    return true;
}

std::int32_t GeneratorPopup::Level() const {
    const auto* data = generators_->GetGeneratorDataById(generatorId_);
    return data != nullptr ? data->level : 0;
}

// Reads definition_ unchecked: the balance handler that calls this is added after Accept has found
// it.
bool GeneratorPopup::Prices(std::int32_t currencyId) const {
    return currencyId == definition_->currencyIdCosts;
}

void GeneratorPopup::ShowGeneratorInfo() {
    ShowInfo(definition_->thumbnail, Level(), generators_->GetNumGenerators(zoneId_),
             generators_->GetMaxGenerators(zoneId_));
}

void GeneratorPopup::ShowGeneratorPrice(bool enabled) {
    // The same cost call serves the unlock and the upgrade popup; they differ in the check that
    // yields `enabled`.
    ShowPrice(upgradeButton.Get(), generators_->GetGeneratorCosts(generatorId_), enabled);
}

void UnlockGeneratorPopup::Awake() {
    GeneratorPopup::Awake();
    if (auto* button = upgradeButton.Get())
        button->onClick.Add([this] { UnlockGenerator(); }, this);
}

bool UnlockGeneratorPopup::Accept(const PopupArgs* args) {
    const auto* unlock = dynamic_cast<const DataObjects::UnlockGeneratorPopupArgs*>(args);
    return unlock != nullptr && AcceptGenerator(unlock->generatorId);
}

void UnlockGeneratorPopup::Refresh() {
    ShowGeneratorInfo();
    // Logged here and not in RefreshButtons, so balance changes while the popup is open add no
    // lines.
    Engine::Log::Warning("generatorId: {0}", generatorId_);
    Engine::Log::Warning("ZoneId: {0}", zoneId_);
    RefreshButtons();
}

void UnlockGeneratorPopup::RefreshButtons() {
    ShowGeneratorPrice(generators_->CanUnlockGenerator(generatorId_));
}

void UnlockGeneratorPopup::UnlockGenerator() {
    auto* generators = generators_.Get();
    // Asked again at the tap, because the code below closes the popup regardless of the outcome:
    // without this check a tap short of the price would close it with nothing bought.
    if (definition_ == nullptr || generators == nullptr || !generators->CanUnlockGenerator(generatorId_))
        return;
    generators->UnlockGenerator(generatorId_);
    // Redrawn before hiding, so the popup carries the new level while it closes.
    Refresh();
    Hide();
}

void UpgradeGeneratorPopup::Awake() {
    GeneratorPopup::Awake();
    if (auto* button = upgradeButton.Get())
        button->onClick.Add([this] { UpgradeGenerator(); }, this);
}

bool UpgradeGeneratorPopup::Accept(const PopupArgs* args) {
    const auto* upgrade = dynamic_cast<const DataObjects::UpgradeGeneratorPopupArgs*>(args);
    return upgrade != nullptr && AcceptGenerator(upgrade->generatorId);
}

void UpgradeGeneratorPopup::Refresh() {
    ShowGeneratorInfo();
    // Both rows carry the icon of the currency the generator is paid in. It is held in a local
    // because ShowProperty takes a pointer to it.
    const Engine::AssetRef<Engine::Sprite> icon = IconOf(definition_->currencyIdCosts);
    // At level 1 the rows compare levels 1 and 2. If the record is gone, Level() gives 0 and the
    // next level is 1.
    const std::int32_t next = Level() + 1;
    ShowProperty(idleIncome.Get(), &icon, generators_->GetIdleIncome(generatorId_),
                 generators_->GetIdleIncome(generatorId_, next), false);
    ShowProperty(production.Get(), &icon, generators_->GetGeneratorProduction(generatorId_),
                 generators_->GetGeneratorProduction(generatorId_, next), false);
    RefreshButtons();
}

void UpgradeGeneratorPopup::RefreshButtons() {
    ShowGeneratorPrice(generators_->CanUpgradeGenerator(generatorId_));
}

// Leaves the decision to buy to the manager and redraws either way, so a refused purchase shows
// the unchanged level. With the record gone the level reads 0.
void UpgradeGeneratorPopup::UpgradeGenerator() {
    if (definition_ == nullptr || !generators_)
        return;
    generators_->UpgradeGenerator(generatorId_);
    Refresh();
}

// Storages.

bool StoragePopup::AcceptStorage(std::int32_t storageId) {
    const auto* storages = storages_.Get();
    const auto* data = storages != nullptr ? storages->GetStorageData(storageId) : nullptr;
    definition_ = data != nullptr ? storages->FindStorageDefinition(data->storageType) : nullptr;
    if (definition_ == nullptr)
        return false;
    storageId_ = storageId;
    zoneId_ = zones_->FindZoneIdByStorageId(storageId);
    return true;
}

std::int32_t StoragePopup::Level() const {
    const auto* data = storages_->GetStorageData(storageId_);
    return data != nullptr ? data->level : 0;
}

bool StoragePopup::Prices(std::int32_t currencyId) const {
    return currencyId == definition_->currencyIdCosts;
}

void StoragePopup::ShowStorageInfo() {
    ShowInfo(definition_->thumbnail, Level(), storages_->GetNumStorages(zoneId_),
             storages_->GetMaxStorages(zoneId_));
}

void UnlockStoragePopup::Awake() {
    StoragePopup::Awake();
    if (auto* button = unlockButton.Get())
        button->onClick.Add([this] { UnlockStorage(); }, this);
}

bool UnlockStoragePopup::Accept(const PopupArgs* args) {
    const auto* unlock = dynamic_cast<const DataObjects::UnlockStoragePopupArgs*>(args);
    return unlock != nullptr && AcceptStorage(unlock->storageId);
}

void UnlockStoragePopup::Refresh() {
    ShowStorageInfo();
    RefreshButtons();
}

void UnlockStoragePopup::RefreshButtons() {
    // Storages have separate calls for unlock and upgrade costs, unlike generators, so each
    // storage popup must pair its cost with the matching check.
    ShowPrice(unlockButton.Get(), storages_->GetStorageUnlockCosts(storageId_),
              storages_->CanUnlockStorage(storageId_));
}

void UnlockStoragePopup::UnlockStorage() {
    auto* storages = storages_.Get();
    // Guards the Hide below as in UnlockGenerator: a tap that cannot be paid leaves the popup
    // open.
    if (definition_ == nullptr || storages == nullptr || !storages->CanUnlockStorage(storageId_))
        return;
    storages->UnlockStorage(storageId_);
    Refresh();
    Hide();
}

void UpgradeStoragePopup::Awake() {
    StoragePopup::Awake();
    if (auto* button = upgradeButton.Get())
        button->onClick.Add([this] { UpgradeStorage(); }, this);
}

bool UpgradeStoragePopup::Accept(const PopupArgs* args) {
    const auto* upgrade = dynamic_cast<const DataObjects::UpgradeStoragePopupArgs*>(args);
    if (upgrade == nullptr || !AcceptStorage(upgrade->storageId))
        return false;
    // Has to follow AcceptStorage, which sets zoneId_. A zone without a definition does not reject
    // the popup, so zone_ may be null afterwards.
    zone_ = zones_->FindWorkZoneDefinitionById(zoneId_);
    return true;
}

void UpgradeStoragePopup::Refresh() {
    ShowStorageInfo();
    // The rows use the zone's currency, not the one the storage is paid in. Currency id 0 stands
    // in when the zone has no definition.
    const Engine::AssetRef<Engine::Sprite> icon = IconOf(zone_ != nullptr ? zone_->currencyId : 0);
    const std::int32_t level = Level();
    ShowProperty(capacity.Get(), &icon, definition_->GetCapacityByLevel(level),
                 definition_->GetCapacityByLevel(level + 1), false);
    ShowProperty(bonus.Get(), &icon, definition_->GetBonusByLevel(level),
                 definition_->GetBonusByLevel(level + 1), false);
    RefreshButtons();
}

void UpgradeStoragePopup::RefreshButtons() {
    ShowPrice(upgradeButton.Get(), storages_->GetStorageUpgradeCosts(storageId_),
              storages_->CanUpgradeStorage(storageId_));
}

// As with generators, the manager settles whether the level is bought, and the redraw makes the
// rows compare the new level with the one after it.
void UpgradeStoragePopup::UpgradeStorage() {
    if (definition_ == nullptr || !storages_)
        return;
    storages_->UpgradeStorage(storageId_);
    Refresh();
}

// The base.

void UpgradeBasePopup::Awake() {
    BuildingPopup::Awake();
    localization_ = ServiceContainer::Get<Framework::Localization::LocalizationManager>();
    if (auto* button = upgradeButton.Get())
        button->onClick.Add([this] { UpgradeBase(); }, this);
    if (auto* button = buildButton.Get())
        button->onClick.Add([this] { BuildWorker(); }, this);
}

bool UpgradeBasePopup::Accept(const PopupArgs* args) {
    const auto* upgrade = dynamic_cast<const DataObjects::UpgradeBasePopupArgs*>(args);
    const auto* bases = bases_.Get();
    // workers_ is required here because Prices, Refresh and RefreshButtons call it without a
    // check.
    if (upgrade == nullptr || bases == nullptr || !workers_)
        return false;
    const auto* data = bases->GetBaseData(upgrade->baseId);
    definition_ = data != nullptr ? bases->FindBaseDefinition(data->baseType) : nullptr;
    const std::int32_t zoneId = zones_->FindZoneIdByBaseId(upgrade->baseId);
    zone_ = zones_->FindWorkZoneDefinitionById(zoneId);
    // The worker type comes from the zone, so a worker_ that is set implies a zone_ that is set.
    // Refresh relies on this when it reads zone_->currencyId without a check.
    worker_ = zone_ != nullptr ? workers_->FindWorkerDefinition(zone_->workerType) : nullptr;
    if (definition_ == nullptr || worker_ == nullptr)
        return false;
    baseId_ = upgrade->baseId;
    zoneId_ = zoneId;
    return true;
}

bool UpgradeBasePopup::Prices(std::int32_t currencyId) const {
    // The bee may be priced in another currency than the base.
    return currencyId == definition_->currencyIdCosts ||
           currencyId == workers_->GetWorkerBuildCosts(zoneId_).currencyId;
}

void UpgradeBasePopup::Refresh() {
    const auto* data = bases_->GetBaseData(baseId_);
    const std::int32_t level = data != nullptr ? data->level : 0;
    // The thumbnail and the count are those of the workers, while the level is the base's. That
    // level also indexes the worker's tables below: a base at level 3 shows worker values for
    // levels 3 and 4.
    ShowInfo(worker_->thumbnail, level, workers_->GetNumWorkers(zoneId_), workers_->GetMaxWorkers(zoneId_));
    const Engine::AssetRef<Engine::Sprite> icon = IconOf(zone_->currencyId);
    ShowProperty(idleIncome.Get(), &icon, worker_->GetIdleIncomeByLevel(level),
                 worker_->GetIdleIncomeByLevel(level + 1), true);
    ShowProperty(capacity.Get(), &icon, worker_->GetCapacityByLevel(level),
                 worker_->GetCapacityByLevel(level + 1), true);
    ShowProperty(speed.Get(), nullptr, worker_->GetSpeedByLevel(level), worker_->GetSpeedByLevel(level + 1),
                 true);
    RefreshButtons();
}

void UpgradeBasePopup::RefreshButtons() {
    ShowPrice(upgradeButton.Get(), bases_->GetBaseUpgradeCosts(baseId_), bases_->CanUpgradeBase(baseId_));
    auto* build = buildButton.Get();
    // Has to come before the full-zone text, which overwrites the amount written here. With 9 of
    // 10 workers the price stays; with 10 of 10 the text replaces it, or an empty string if there
    // is no localization manager.
    ShowPrice(build, workers_->GetWorkerBuildCosts(zoneId_), workers_->CanBuildWorker(zoneId_));
    // A full zone has no next bee: its price is a sentinel beyond any balance, not a number to show.
    if (build != nullptr && workers_->GetNumWorkers(zoneId_) >= workers_->GetMaxWorkers(zoneId_))
        Game::UI::Widgets::ShowText(
            build->textAmount, localization_ ? localization_->GetLoca("popup_bees_full") : std::string());
}

void UpgradeBasePopup::UpgradeBase() {
    if (definition_ == nullptr || !bases_)
        return;
    bases_->UpgradeBase(baseId_);
    Refresh();
}

// Raises the worker count and not the base level, so the redraw changes the count and the next
// price while the gain rows stay as they were.
void UpgradeBasePopup::BuildWorker() {
    if (definition_ == nullptr || !workers_)
        return;
    workers_->BuildWorker(zoneId_);
    Refresh();
}

// The concrete popups are registered; BuildingPopup, GeneratorPopup and StoragePopup still have
// pure virtual methods and cannot be instantiated.
APIARY_REGISTER_COMPONENT(UnlockGeneratorPopup);
APIARY_REGISTER_COMPONENT(UpgradeGeneratorPopup);
APIARY_REGISTER_COMPONENT(UnlockStoragePopup);
APIARY_REGISTER_COMPONENT(UpgradeStoragePopup);
APIARY_REGISTER_COMPONENT(UpgradeBasePopup);

}  // namespace Modules::Game::WorkerZone::UI
