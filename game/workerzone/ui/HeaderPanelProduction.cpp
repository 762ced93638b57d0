/*
 * Shows a zone's currency icon, amount held, idle income and mood, all read from the managers at
 * the moment of drawing. Awake fetches the managers and subscribes to their events, and SetZoneId
 * chooses the zone and redraws everything. After that, currency and mood events each refresh one
 * value, while purchases redraw the whole panel. Every update step checks what it depends on and
 * leaves the display unchanged if something is missing.
 */
#include "game/workerzone/ui/HeaderPanelProduction.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/common/Numbers.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/ui/widgets/Show.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/BoosterManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::UI {

using Framework::Services::ServiceContainer;

void HeaderPanelProduction::Awake() {
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    zones_ = ServiceContainer::Get<Managers::WorkerZoneManager>();
    workers_ = ServiceContainer::Get<Managers::WorkerManager>();
    boosters_ = ServiceContainer::Get<Managers::BoosterManager>();
    if (auto* currencies = currencies_.Get())
        currencies->onChange.Add(
            [this](const Currency::Events::CurrencyChangeEvent& e) {
                // The currency is looked up again for each event, so the filter follows the zone
                // after SetZoneId without subscribing anew.
                if (e.currencyId == CurrencyId())
                    UpdateAmount();
            },
            this);
    if (auto* zones = zones_.Get())
        zones->onMoodChange.Add(
            [this](const Events::MoodChangeEvent& e) {
                if (e.zoneId == zoneId_)
                    UpdateMood();
            },
            this);
    // Whatever zone a purchase is for: the income and the mood follow the zone's buildings.
    const auto refresh = [this](const auto&) { UpdateAll(); };
    // The base, generator and storage managers are needed only to subscribe, so they stay local,
    // unlike the managers the update methods read later.
    if (auto* bases = ServiceContainer::Get<Managers::BaseManager>())
        bases->onUpgradeBase.Add(refresh, this);
    if (auto* generators = ServiceContainer::Get<Managers::GeneratorManager>()) {
        generators->onUnlockGenerator.Add(refresh, this);
        generators->onUpgradeGenerator.Add(refresh, this);
    }
    if (auto* storages = ServiceContainer::Get<Managers::StorageManager>()) {
        storages->onUnlockStorage.Add(refresh, this);
        storages->onUpgradeStorage.Add(refresh, this);
    }
    if (auto* workers = workers_.Get())
        workers->onBuildWorker.Add(refresh, this);
}

void HeaderPanelProduction::SetZoneId(std::int32_t zoneId) {
    // The id must be stored before the redraw, because each update step looks its data up through
    // zoneId_.
    zoneId_ = zoneId;
    UpdateAll();
}

void HeaderPanelProduction::UpdateAll() {
    UpdateCurrencyIcon();
    UpdateAmount();
    UpdateProduction();
    UpdateMood();
}

// Resolves the zone's currency through its definition on each call. The result is -1 when the zone
// manager or the definition is missing, and callers treat a negative id as no currency.
std::int32_t HeaderPanelProduction::CurrencyId() const {
    const auto* zones = zones_.Get();
    const auto* definition = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId_) : nullptr;
    return definition != nullptr ? definition->currencyId : -1;
}

void HeaderPanelProduction::UpdateCurrencyIcon() {
    const auto* currencies = currencies_.Get();
    const auto* currency = currencies != nullptr ? currencies->FindCurrencyDefinition(CurrencyId()) : nullptr;
    // Without a definition the previous icon stays in place.
    if (currency != nullptr)
        Game::UI::Widgets::ShowSprite(imageIconCurrency, currency->icon);
}

void HeaderPanelProduction::UpdateAmount() {
    const auto* currencies = currencies_.Get();
    const std::int32_t currencyId = CurrencyId();
    // An id of 0 is valid here; only negative ids are turned away.
    if (currencies != nullptr && currencyId >= 0)
        Game::UI::Widgets::ShowAmount(textAmount, currencies->GetAmount(currencyId));
}

void HeaderPanelProduction::UpdateProduction() {
    // The booster's payout is a multiple of this same sum: the zone's idle income per second.
    const auto* boosters = boosters_.Get();
    // The income function is a member that can be unset, so it is tested before the call. The
    // currency check also skips zones whose definition cannot be found.
    if (boosters == nullptr || !boosters->computeIdleIncomeByZone || CurrencyId() < 0)
        return;
    const double perSecond = boosters->computeIdleIncomeByZone(zoneId_).amount;
    // The sum goes in place of {0}, in front of the fixed "/ sec" text.
    Game::UI::Widgets::ShowText(textProduction, Common::Classes::Numbers::SafeFormat("{0} / sec", perSecond));
}

// Mood is drawn from two managers: the zone manager confirms that the zone has data, and only then
// is the worker manager asked for the mood. The bar receives that value as it comes, with no
// scaling here.
void HeaderPanelProduction::UpdateMood() {
    auto* bar = progressBarMood.Get();
    const auto* zones = zones_.Get();
    const auto* workers = workers_.Get();
    if (bar == nullptr || zones == nullptr || workers == nullptr ||
        zones->FindWorkZoneDataById(zoneId_) == nullptr)
        return;
    bar->SetProgress(workers->GetMood(zoneId_));
}

APIARY_REGISTER_COMPONENT(HeaderPanelProduction);

}  // namespace Modules::Game::WorkerZone::UI
