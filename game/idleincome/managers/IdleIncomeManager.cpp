/*
 * Pays worker zones in two ways: live, by crediting currencies about once a second, and for time
 * away, by multiplying the last sampled production by the seconds since `timeLastActive`. Sampling
 * moves `timeLastActive` forward during play; a start or resume turns the gap into pending
 * amounts, which may be doubled once and are then announced and cleared. The state lives in the
 * save store's record, shared by all these steps. While income is collectable sampling stops, so
 * the absence is kept until it is collected.
 */
#include "game/idleincome/managers/IdleIncomeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/UnixTime.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/gamestate/GameStateManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::IdleIncome::Managers {

using Currency::DataObjects::CurrencyAmount;
using Framework::Services::ServiceContainer;
using Framework::Utilities::UnixTime;

void IdleIncomeManager::Awake() {
    currencies_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    gameState_ = ServiceContainer::Get<GameState::Managers::GameStateManager>();
    generators_ = ServiceContainer::Get<WorkerZone::Managers::GeneratorManager>();
    workers_ = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    workerZones_ = ServiceContainer::Get<WorkerZone::Managers::WorkerZoneManager>();
    zones_ = ServiceContainer::Get<Zone::Managers::ZoneManager>();
    // Comes after the lookups because it reaches the saved record through gameState_.
    HoldLoadedAmounts();
}

namespace {

// An income is never negative and stays finite when it grows (doubling 1e308 would give infinity, which
// has no JSON form and would be announced as null).
double HeldIncome(double amount) {
    // NaN fails both tests and becomes 0, as does negative infinity; positive infinity becomes the
    // largest double.
    return std::isfinite(amount) ? std::clamp(amount, 0.0, std::numeric_limits<double>::max())
                                 : (amount > 0 ? std::numeric_limits<double>::max() : 0.0);
}

}  // namespace

void IdleIncomeManager::HoldLoadedAmounts() {
    auto* data = idleIncomeData();
    if (data == nullptr)
        return;
    int index = 0;
    for (auto& zone : data->zoneIdleIncomeDataCollection) {
        for (auto [name, amount] : {std::pair{"production", &zone.production.amount},
                                    std::pair{"idleIncome", &zone.idleIncome.amount}}) {
            const double held = HeldIncome(*amount);
            // Also true for NaN, which differs from everything, so a NaN is replaced and logged
            // too.
            if (held != *amount) {
                Engine::Log::Warning(
                    "Saved value held in range: idleincome "
                    "zoneIdleIncomeDataCollection.items[{0}].{1}.amount "
                    "{2} read as {3}",
                    index, name, *amount, held);
                *amount = held;
            }
        }
        ++index;
    }
}

// Covers the time the game was closed: the saved `timeLastActive` is compared with the moment the
// gate opens. This has to happen before the first sample, which would move `timeLastActive` to now
// and lose the absence.
void IdleIncomeManager::Start() {
    playGate_.WhenOpen(*this, [this] {
        if (auto* data = idleIncomeData()) {
            data->timeReturn = UnixTime::now();
            UpdateIdleIncomeAmount();
        }
    });
    idleIncomeUpdateProductionInterval = 5;
}

void IdleIncomeManager::Update() {
    if (!playGate_.IsOpen(world()))
        return;
    const double t = world().time().time;
    if (t > timeLastUpdate_ + idleIncomeUpdateInterval) {
        // Set to the current time, not advanced by the interval, so the excess of a late frame is
        // not carried over. One long frame therefore pays once, however many seconds it spans.
        timeLastUpdate_ = t;
        UpdateIdleIncome();
    }
    if (t > timeLastUpdateData_ + idleIncomeUpdateProductionInterval) {
        timeLastUpdateData_ = t;
        UpdateIdleIncomeProduction();
    }
    // A development key that simulates a return.
    if (world().System<Engine::Input>().GetKeyDown(Engine::Key::I)) {
        if (HasProduction() && HasIdleIncomeIntervalPassed()) {
            idleIncomeData()->timeReturn = UnixTime::now();
            UpdateIdleIncomeAmount();
        }
        CheckReturn();
    }
}

// Only a resume is handled. Nothing is stamped on pausing, so the absence counts from the last
// sample. Short breaks leave the record alone, and the recomputation must precede the next sample
// for the absence to be kept.
void IdleIncomeManager::OnApplicationPause(bool paused) {
    if (paused || idleIncomeData() == nullptr)
        return;
    if (HasProduction() && HasIdleIncomeIntervalPassed()) {
        idleIncomeData()->timeReturn = UnixTime::now();
        UpdateIdleIncomeAmount();
    }
}

DataObjects::IdleIncomeData* IdleIncomeManager::idleIncomeData() const {
    return gameState_ ? &gameState_->idleIncomeData() : nullptr;
}

DataObjects::ZoneIdleIncomeDataCollection* IdleIncomeManager::GetIdleIncomeZoneDataCollection() const {
    auto* data = idleIncomeData();
    return data != nullptr ? &data->zoneIdleIncomeDataCollection : nullptr;
}

DataObjects::ZoneIdleIncomeData* IdleIncomeManager::GetZoneIdleIncomeData(std::int32_t zoneId) const {
    auto* zones = GetIdleIncomeZoneDataCollection();
    return zones != nullptr ? zones->FindByZoneId(zoneId) : nullptr;
}

// The workers' share (with the mood bonus, at the zone's worker level) and the generators' share come from
// the managers that own those rules.
CurrencyAmount IdleIncomeManager::ComputeIdleIncomeByZone(std::int32_t zoneId) const {
    const auto* definition = workerZones_ ? workerZones_->FindWorkZoneDefinitionById(zoneId) : nullptr;
    // An unknown zone earns nothing in currency 0, while a known zone without workers or
    // generators still answers its own currency with amount 0.
    if (definition == nullptr)
        return {0, 0};
    double total = 0;
    if (workers_)
        total += workers_->GetIdleIncomeZone(zoneId).amount;
    if (generators_)
        total += generators_->GetIdleIncomeZone(zoneId).amount;
    return {definition->currencyId, total};
}

template <class F>
void IdleIncomeManager::ForEachUnlockedWorkerZone(F&& f) const {
    if (!workerZones_ || !zones_)
        return;
    for (const auto* definition : workerZones_->GetWorkerZoneDefinitions()) {
        // Asked on every pass, so a zone unlocked during play is credited and sampled from then
        // on.
        if (zones_->IsZoneUnlocked(definition->zoneId))
            f(definition->zoneId);
    }
}

void IdleIncomeManager::UpdateIdleIncome() {
    if (!currencies_)
        return;
    ForEachUnlockedWorkerZone(
        [this](std::int32_t zoneId) { currencies_->Credit(ComputeIdleIncomeByZone(zoneId)); });
}

// Marks the player as active now and records what each unlocked zone earns. It returns early while
// income is collectable, because a new `timeLastActive` would make the elapsed interval, and with
// it the offer, disappear.
void IdleIncomeManager::UpdateIdleIncomeProduction() {
    auto* data = idleIncomeData();
    if (data == nullptr || CanCollectIdleIncome())
        return;
    data->timeLastActive = UnixTime::now();
    data->timeReturn = 0;
    data->timeCollected = 0;
    data->hasBonusApplied = false;
    ForEachUnlockedWorkerZone([&](std::int32_t zoneId) {
        const CurrencyAmount production = ComputeIdleIncomeByZone(zoneId);
        // An existing record keeps its idleIncome; only the sampled production is replaced.
        if (auto* record = data->zoneIdleIncomeDataCollection.FindByZoneId(zoneId)) {
            record->production = production;
        } else {
            data->zoneIdleIncomeDataCollection.Add({zoneId, production, {0, 0}});
        }
    });
}

// Overwrites the pending amounts instead of adding to them, so calling it again for the same
// absence does not pay twice, but it does discard a bonus already applied. An hour at 2.5 a second
// gives 3600 x 2.5 = 9000.
void IdleIncomeManager::UpdateIdleIncomeAmount() {
    auto* data = idleIncomeData();
    if (data == nullptr)
        return;
    double delta = 0;
    // A clock set back, a last-active time of 0 or no production leaves delta at 0, which clears
    // the pending amounts. The subtraction is done in double so that it cannot overflow 32 bits.
    if (data->timeLastActive < data->timeReturn && data->timeLastActive != 0 && HasProduction()) {
        delta = static_cast<double>(data->timeReturn) - static_cast<double>(data->timeLastActive);
    }
    Engine::Log::Info("TIME DELTA {0}", delta);
    for (auto& zone : data->zoneIdleIncomeDataCollection) {
        zone.idleIncome = {zone.production.currencyId, HeldIncome(delta * zone.production.amount)};
    }
    data->timeCollected = 0;
}

// Changes no state, so each call raises the event again while the income stays uncollected.
void IdleIncomeManager::CheckReturn() {
    if (CanCollectIdleIncome())
        onIdleIncomeAvailable.Raise();
}

// Needs both a long enough absence and a pending amount above 0.01 in some zone. `timeReturn` is
// logged but does not decide, and `now` serves the log lines only.
bool IdleIncomeManager::CanCollectIdleIncome() const {
    const auto* data = idleIncomeData();
    if (data == nullptr)
        return false;
    const std::int32_t now = UnixTime::now();
    Engine::Log::Debug("CAN COLLECT IDLE INCOME");
    Engine::Log::Debug("========================");
    Engine::Log::Debug("time last active {0}", data->timeLastActive);
    Engine::Log::Debug("time inactive {0}", static_cast<std::int64_t>(now) - data->timeLastActive);
    Engine::Log::Debug("interval check {0}",
                       static_cast<std::int64_t>(data->timeLastActive) + idleIncomeMinDelta < now);
    Engine::Log::Debug("time return {0}", data->timeReturn);
    Engine::Log::Debug("time collected {0}", data->timeCollected);
    Engine::Log::Debug("has idle income {0}", HasCollectableIdleIncome());
    Engine::Log::Debug("has interval passed {0}", HasIdleIncomeIntervalPassed());
    return HasIdleIncomeIntervalPassed() && HasCollectableIdleIncome();
}

// The order matters. `timeCollected` is set first so that handlers see a collection in progress,
// and amounts are announced before they are cleared. The reset must precede the final sample,
// which would otherwise return early and leave the old absence and bonus flag in place.
void IdleIncomeManager::CollectIdleIncome() {
    if (!CanCollectIdleIncome())
        return;
    auto* data = idleIncomeData();
    Engine::Log::Info("CAN COLLECT IDLE INCOME");
    data->timeReturn = 0;
    data->timeCollected = UnixTime::now();
    for (const auto& zone : data->zoneIdleIncomeDataCollection) {
        // Zones with 0.1 or less are not announced, yet the reset below clears them too. Handlers
        // run inside this loop, so they must not add or remove zone records.
        if (zone.idleIncome.amount > 0.1)
            onZoneIdleIncomeCollect.Raise({zone.zoneId, zone.idleIncome});
    }
    onIdleIncomeCollected.Raise();
    ResetCollectableIdleIncome();
    UpdateIdleIncomeProduction();
}

// Judges the saved samples, not the current earnings: equipment bought since the last sample does
// not count yet.
bool IdleIncomeManager::HasProduction() const {
    const auto* zones = GetIdleIncomeZoneDataCollection();
    if (zones == nullptr)
        return false;
    for (const auto& zone : *zones) {
        if (zone.production.amount > 0.01)
            return true;
    }
    return false;
}

// Strictly more than the minimum: with 300, an absence of 300 seconds fails and 301 passes. A
// last-active time of 0 counts as no absence.
bool IdleIncomeManager::HasIdleIncomeIntervalPassed() const {
    const auto* data = idleIncomeData();
    // Summed wide: a last-active time near the end of the 32-bit range must not wrap.
    return data != nullptr && data->timeLastActive != 0 &&
           static_cast<std::int64_t>(data->timeLastActive) + idleIncomeMinDelta < UnixTime::now();
}

bool IdleIncomeManager::HasCollectableIdleIncome() const {
    const auto* zones = GetIdleIncomeZoneDataCollection();
    if (zones == nullptr)
        return false;
    for (const auto& zone : *zones) {
        if (zone.idleIncome.amount > 0.01)
            return true;
    }
    return false;
}

void IdleIncomeManager::ResetCollectableIdleIncome() {
    if (auto* zones = GetIdleIncomeZoneDataCollection()) {
        for (auto& zone : *zones) zone.idleIncome.amount = 0;
    }
}

// Also true for a brand-new record, whose `timeCollected` starts at 1, until the first
// recomputation or sample sets it to 0.
bool IdleIncomeManager::IsIdleIncomeCollected() const {
    const auto* data = idleIncomeData();
    return data != nullptr && data->timeCollected != 0;
}

// The flag stays set through later resumes and is cleared by the next sample that goes through,
// which limits the bonus to one per absence.
bool IdleIncomeManager::CanApplyBonusOnIdleIncome() const {
    const auto* data = idleIncomeData();
    return data != nullptr && !data->hasBonusApplied && CanCollectIdleIncome();
}

bool IdleIncomeManager::HasIdleIncomeBonusApplied() const {
    const auto* data = idleIncomeData();
    return data != nullptr && data->hasBonusApplied;
}

void IdleIncomeManager::ApplyBonusOnIdleIncome() {
    if (!CanApplyBonusOnIdleIncome())
        return;
    auto* data = idleIncomeData();
    for (auto& zone : data->zoneIdleIncomeDataCollection)
        zone.idleIncome.amount = HeldIncome(zone.idleIncome.amount * idleIncomeVideoBonus);
    // Set before the event, so that handlers already see the bonus as applied.
    data->hasBonusApplied = true;
    onIdleIncomeBonusApplied.Raise();
}

APIARY_REGISTER_COMPONENT(IdleIncomeManager);

}  // namespace Modules::Game::IdleIncome::Managers
