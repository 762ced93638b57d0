/*
 * Gives the worker zones a booster whose charges pay out a multiple of the zone's income per
 * second. A charge is spent by UseBooster; when the last one goes, the record notes the Unix time
 * from which Update may refill it. Charge limit and strength come from the zone's booster
 * definition, read at the level of one base building shared by all zones. The records sit in the
 * zone data; base building and income are reached through two callbacks that Awake connects before
 * it creates missing records.
 */
#include "game/workerzone/managers/BoosterManager.h"

#include "game/basezone/managers/BaseBuildingManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/UnixTime.h"
#include "game/common/UnixSeconds.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace Modules::Game::WorkerZone::Managers {

using Currency::DataObjects::CurrencyAmount;
using DataObjects::BoosterData;
using DataObjects::BoosterDefinition;

namespace {}  // namespace

void BoosterManager::Awake() {
    using Framework::Services::ServiceContainer;
    workerZoneManager_ = ServiceContainer::Get<WorkerZoneManager>();
    // The base buildings, generators and workers wake before the boosters; tests may connect their own.
    if (!findBaseBuildingData) {
        if (Engine::Ref<BaseZone::Managers::BaseBuildingManager> buildings =
                ServiceContainer::Get<BaseZone::Managers::BaseBuildingManager>()) {
            // The reference is tested at each call; a null one counts as no building, which gives
            // tech level 0.
            findBaseBuildingData =
                [buildings](std::int32_t id) -> const BaseZone::DataObjects::BaseBuildingData* {
                return buildings ? buildings->FindBaseBuildingData(id) : nullptr;
            };
        }
    }
    // The zone's income per second is what its generators and workers earn, the same sum the idle income
    // credits; read from their managers so the zone needs nothing from the idle-income feature above it.
    if (!computeIdleIncomeByZone) {
        Engine::Ref<GeneratorManager> generators = ServiceContainer::Get<GeneratorManager>();
        Engine::Ref<WorkerManager> workers = ServiceContainer::Get<WorkerManager>();
        Engine::Ref<WorkerZoneManager> zones = workerZoneManager_;
        computeIdleIncomeByZone = [generators, workers, zones](std::int32_t zoneId) {
            const auto* definition = zones ? zones->FindWorkZoneDefinitionById(zoneId) : nullptr;
            // The sum is in the zone's currency; only amounts are taken from the two managers.
            // Generators earning 3 and workers 2 give 5, and a missing manager adds nothing.
            Currency::DataObjects::CurrencyAmount income{definition != nullptr ? definition->currencyId : 0,
                                                         0};
            if (generators)
                income.amount += generators->GetIdleIncomeZone(zoneId).amount;
            if (workers)
                income.amount += workers->GetIdleIncomeZone(zoneId).amount;
            return income;
        };
    }
    // Comes last because a full stock depends on the tech level, which is read through
    // findBaseBuildingData; connected later, new records would be filled for level 0.
    SetupBoosterData();
}

void BoosterManager::Update() {
    if (!playGate_.IsOpen(world()))
        return;
    const double now = world().time().time;
    // The comparison is strict: after a pass at 10 with an interval of 1, 11 is too early and 11.5
    // runs. A long gap leads to one pass, not several, as the time is set to now.
    if (now > timeLastUpdate + updateInterval) {
        timeLastUpdate = now;
        RechargeEmptyBoosters();
    }
}

void BoosterManager::SetupBoosterData() {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    // A saved booster is the player's; only zones without one get a full stock.
    for (const auto* definition : zones->GetWorkerZoneDefinitions()) {
        DataObjects::WorkerZoneData* zone = zones->FindWorkZoneDataById(definition->zoneId);
        if (zone != nullptr && !zone->boosterData.has_value())
            zone->boosterData = BoosterData{GetMaxCharges(definition->zoneId), 0};
    }
}

void BoosterManager::RechargeEmptyBoosters() {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    if (zones == nullptr)
        return;
    // Wall-clock time, unlike the world time in Update, so a recharge goes on while the game is
    // closed.
    const std::int32_t now = Framework::Utilities::UnixTime::now();
    for (const auto* definition : zones->GetWorkerZoneDefinitions()) {
        const BoosterData* booster = FindBoosterData(definition->zoneId);
        // An empty booster due at 1060 is left alone at 1059 and refilled at 1060. Without the
        // test for 0 charges a part-used booster would be refilled too, since its timeRecharge may
        // lie in the past.
        if (booster != nullptr && booster->numCharges == 0 && now >= booster->timeRecharge)
            RechargeBooster(definition->zoneId);
    }
}

BoosterData* BoosterManager::FindBoosterData(std::int32_t zoneId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    DataObjects::WorkerZoneData* zone = zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    // Points into the zone's own record, so UseBooster and RechargeBooster change the saved
    // booster directly.
    return zone != nullptr && zone->boosterData.has_value() ? &*zone->boosterData : nullptr;
}

const BoosterDefinition* BoosterManager::FindBoosterDefinition(std::int32_t boosterType) const {
    const DataObjects::BoosterDefinitions* definitions = boosterDefinitions.Get();
    return definitions != nullptr ? definitions->FindByType(boosterType) : nullptr;
}

const BoosterDefinition* BoosterManager::FindBoosterDefinitionByZoneId(std::int32_t zoneId) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const auto* zone = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId) : nullptr;
    return zone != nullptr ? FindBoosterDefinition(zone->boosterType) : nullptr;
}

std::int32_t BoosterManager::GetBoosterTechLevel() const {
    const BaseZone::DataObjects::BaseBuildingData* building =
        findBaseBuildingData ? findBaseBuildingData(baseBuildingIdBoosterTech) : nullptr;
    return building != nullptr ? building->level : 0;
}

std::int32_t BoosterManager::GetNumCharges(std::int32_t zoneId) const {
    const BoosterData* booster = FindBoosterData(zoneId);
    return booster != nullptr ? booster->numCharges : 0;
}

std::int32_t BoosterManager::GetMaxCharges(std::int32_t zoneId, std::int32_t offsetLevel) const {
    const BoosterDefinition* definition = FindBoosterDefinitionByZoneId(zoneId);
    // The offset reads another level without changing the building: tech level 2 with offset 1
    // gives the charges of level 3.
    return definition != nullptr ? definition->GetNumChargesByLevel(GetBoosterTechLevel() + offsetLevel) : 0;
}

double BoosterManager::GetBooster(std::int32_t zoneId, std::int32_t offsetLevel) const {
    const BoosterDefinition* definition = FindBoosterDefinitionByZoneId(zoneId);
    return definition != nullptr ? definition->GetBoosterByLevel(GetBoosterTechLevel() + offsetLevel) : 0;
}

CurrencyAmount BoosterManager::GetBoosterReward(std::int32_t zoneId, std::int32_t offsetLevel) const {
    const WorkerZoneManager* zones = workerZoneManager_.Get();
    const auto* zone = zones != nullptr ? zones->FindWorkZoneDefinitionById(zoneId) : nullptr;
    if (zone == nullptr || FindBoosterDefinition(zone->boosterType) == nullptr)
        return {};
    // Without an idle-income source the zone earns nothing, in its own currency.
    const CurrencyAmount income =
        computeIdleIncomeByZone ? computeIdleIncomeByZone(zoneId) : CurrencyAmount{zone->currencyId, 0};
    // The booster value is a factor on the income per second: 60 on an income of 5 pays 300.
    return {income.currencyId, GetBooster(zoneId, offsetLevel) * income.amount};
}

bool BoosterManager::CanUseBooster(std::int32_t zoneId) const {
    return GetNumCharges(zoneId) > 0;
}

void BoosterManager::UseBooster(std::int32_t zoneId) {
    const BoosterDefinition* definition = FindBoosterDefinitionByZoneId(zoneId);
    BoosterData* booster = FindBoosterData(zoneId);
    if (definition == nullptr || booster == nullptr || booster->numCharges <= 0)
        return;
    const CurrencyAmount reward = GetBoosterReward(zoneId);
    // Spent before the event, so listeners already see the lower count.
    booster->numCharges -= 1;
    onBoosterUsage.Raise(Events::BoosterUsageEvent{reward});
    if (booster->numCharges == 0) {
        // Stored before the empty event, so a listener can read when the refill is due. A last
        // charge used at 1000 with a duration of 60 gives 1060.
        booster->timeRecharge =
            Common::UnixTimeAfter(Framework::Utilities::UnixTime::now(), definition->rechargeDuration);
        onBoosterEmpty.Raise(Events::BoosterEmptyEvent{});
    }
}

// Refills at once without looking at the time, which RechargeEmptyBoosters has already tested. The
// stock is set, not added to: 2 of 5 become 5, not 7.
void BoosterManager::RechargeBooster(std::int32_t zoneId) {
    BoosterData* booster = FindBoosterData(zoneId);
    if (FindBoosterDefinitionByZoneId(zoneId) == nullptr || booster == nullptr)
        return;
    // timeRecharge stays: it only counts while the booster is empty.
    booster->numCharges = GetMaxCharges(zoneId);
    onBoosterRecharge.Raise(Events::BoosterRechargeEvent{});
}

APIARY_REGISTER_COMPONENT(BoosterManager);

}  // namespace Modules::Game::WorkerZone::Managers
