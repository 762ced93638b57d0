/*
 * Runs the construction cycle of base buildings on top of the records held by the base zones:
 * price, start, shorten, finish or collect. Queries find the building's record through its zone,
 * take the definition for its type and compare the stored times with the clock. Each action
 * repeats its matching query, takes payment if there is any, changes the record and then raises
 * events, so handlers see the new state. Starting writes both times, and they stay set until
 * `UpgradeBaseBuilding` clears them and raises the level, which both finishing and collecting go
 * through. `Awake` has to run first, since it fetches the zone and currency managers.
 */
#include "game/basezone/managers/BaseBuildingManager.h"

#include "game/common/dataobjects/LevelTable.h"

#include <algorithm>
#include <limits>

#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/UnixTime.h"
#include "game/basezone/components/BaseBuildingComponent.h"
#include "game/basezone/managers/BaseZoneManager.h"
#include "game/common/TemplateRecords.h"
#include "game/common/UnixSeconds.h"
#include "game/currency/managers/CurrencyManager.h"

namespace Modules::Game::BaseZone::Managers {

using Currency::DataObjects::CurrencyAmount;
using Framework::Services::ServiceContainer;
using Framework::Utilities::UnixTime;

using Common::ClampToClock;
using Common::UnixTimeAfter;

namespace {

// Kept in 64 bits so that differences to the stored times are computed without overflow.
std::int64_t Now() {
    return UnixTime::now();
}

// An end of 0 means no construction. The end second itself still counts: with `timeEnd` 1000 this
// holds at 1000 and fails at 1001.
bool Running(const DataObjects::BaseBuildingData& data) {
    return data.timeEnd != 0 && static_cast<std::int64_t>(data.timeEnd) - Now() >= 0;
}

}  // namespace

// Both references are fetched before the setup, which returns without adding records when there is
// no zone manager.
void BaseBuildingManager::Awake() {
    baseZoneManager_ = ServiceContainer::Get<BaseZoneManager>();
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    SetupBaseBuildingData();
}

void BaseBuildingManager::SetupBaseBuildingData() {
    const BaseZoneManager* zones = baseZoneManager_.Get();
    if (zones == nullptr)
        return;
    // A new building is not built yet: level 0, no construction.
    Common::AddMissingBuildingRecords(
        zones->GetBaseZoneDefinitions(),
        [zones](std::int32_t zoneId) { return zones->FindBaseZoneDataById(zoneId); },
        &DataObjects::BaseZoneDefinition::GetBaseBuildingComponents,
        &DataObjects::BaseZoneData::baseBuildings,
        [](const Components::BaseBuildingComponent& b) {
            // The fields are filled by position, so this list must follow their order in the
            // struct. The zeros also leave the building without accelerators.
            return DataObjects::BaseBuildingData{b.baseBuildingId, b.baseBuildingType, 0, 0, 0, 0};
        });
}

// Goes from building to zone to record. The pointer leads into the zone's own collection, so
// writing through it changes the stored record; the caller does not own it.
DataObjects::BaseBuildingData* BaseBuildingManager::FindBaseBuildingData(std::int32_t baseBuildingId) const {
    const BaseZoneManager* zones = baseZoneManager_.Get();
    if (zones == nullptr)
        return nullptr;
    const std::int32_t zoneId = zones->FindZoneIdByBaseBuildingId(baseBuildingId);
    // -1 is the answer for a building that belongs to no zone.
    if (zoneId == -1)
        return nullptr;
    DataObjects::BaseZoneData* zone = zones->FindBaseZoneDataById(zoneId);
    return zone != nullptr ? zone->baseBuildings.FindById(baseBuildingId) : nullptr;
}

const DataObjects::BaseBuildingDefinition* BaseBuildingManager::FindBaseBuildingDefinition(
    std::int32_t baseBuildingType) const {
    const auto* definitions = baseBuildingDefinitions.Get();
    return definitions != nullptr ? definitions->FindByType(baseBuildingType) : nullptr;
}

// The type is read from the building's record, so an id without a record has no definition either.
const DataObjects::BaseBuildingDefinition* BaseBuildingManager::FindBaseBuildingDefinitionById(
    std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    return data != nullptr ? FindBaseBuildingDefinition(data->baseBuildingType) : nullptr;
}

DataObjects::BaseBuildingDataCollection* BaseBuildingManager::FindBaseBuildings(std::int32_t zoneId) const {
    DataObjects::BaseZoneData* zone =
        baseZoneManager_ ? baseZoneManager_->FindBaseZoneDataById(zoneId) : nullptr;
    return zone != nullptr ? &zone->baseBuildings : nullptr;
}

std::int32_t BaseBuildingManager::GetBaseBuildingLevel(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    return data != nullptr ? data->level : 0;
}

// The level rises only on finishing or collecting, so a first construction leaves the building
// locked while a later upgrade leaves it unlocked.
bool BaseBuildingManager::IsBuildingUnlocked(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    return data != nullptr && data->level > 0;
}

bool BaseBuildingManager::IsUpgradeInProgress(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    return data != nullptr && Running(*data);
}

// Constructions that are over but not collected do not count, so they leave the zone free for
// another building.
bool BaseBuildingManager::IsAnyUpgradeInProgress(std::int32_t zoneId) const {
    const auto* buildings = FindBaseBuildings(zoneId);
    return buildings != nullptr && std::any_of(buildings->items.begin(), buildings->items.end(), Running);
}

bool BaseBuildingManager::IsBaseBuildingUpgradeComplete(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    // The start time tells a waiting construction from an idle record, whose end of 0 would
    // otherwise always look past.
    return data != nullptr && data->timeStart != 0 && Now() >= data->timeEnd;
}

CurrencyAmount BaseBuildingManager::GetBaseBuildingUpgradeCosts(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    const auto* definition = data != nullptr ? FindBaseBuildingDefinition(data->baseBuildingType) : nullptr;
    // A definition is found only through a record, so `data` is not null on this branch.
    return definition != nullptr ? definition->GetCosts(Common::DataObjects::NextLevel(data->level))
                                 : CurrencyAmount{};
}

std::int32_t BaseBuildingManager::GetBaseBuildingUpgradeDuration(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    const auto* definition = data != nullptr ? FindBaseBuildingDefinition(data->baseBuildingType) : nullptr;
    return definition != nullptr
               ? definition->GetUpgradeDurationByLevel(Common::DataObjects::NextLevel(data->level))
               : 0;
}

// Without a currency manager the balance is 0, and only a price of 0 passes the affordability
// tests.
double BaseBuildingManager::Balance(std::int32_t currencyId) const {
    return currencyManager_ ? currencyManager_->GetAmount(currencyId) : 0.0;
}

bool BaseBuildingManager::CanUpgradeBaseBuilding(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    if (data == nullptr || Running(*data))
        return false;
    // A finished construction that was not collected yet still holds the level it was paid for; starting
    // another one over it would throw that level away.
    if (data->timeStart != 0)
        return false;
    // Looks at the whole zone, so a running construction of a neighbour blocks this building too.
    if (baseZoneManager_ &&
        IsAnyUpgradeInProgress(baseZoneManager_->FindZoneIdByBaseBuildingId(baseBuildingId)))
        return false;
    // A level below 0 is no building; the largest level has no level after it to build.
    if (data->level < 0 || Common::DataObjects::NextLevel(data->level) == data->level)
        return false;
    // Past the last row of its table a level would cost nothing and take no time: building stops at the
    // last level authored.
    const auto* definition = FindBaseBuildingDefinition(data->baseBuildingType);
    // `level + 1` cannot overflow here, because the largest level was turned away above.
    if (definition == nullptr || definition->FindByLevel(data->level + 1) == nullptr)
        return false;
    const CurrencyAmount costs = GetBaseBuildingUpgradeCosts(baseBuildingId);
    // A balance equal to the price is enough: 100 honey pays for a price of 100.
    return costs.amount <= Balance(costs.currencyId);
}

CurrencyAmount BaseBuildingManager::GetFinishBaseBuildingCosts(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    const auto* definition = data != nullptr ? FindBaseBuildingDefinition(data->baseBuildingType) : nullptr;
    if (definition == nullptr)
        return {};
    // Never below nothing, and never more than the whole construction: a device clock set back must not make
    // finishing cost more than the full time would.
    const std::int64_t duration = std::max<std::int64_t>(0, std::int64_t{data->timeEnd} - data->timeStart);
    // With 900 s in all and 90 s left, 90 is charged; a clock set back a day gives 87300, cut to
    // 900; a clock past the end gives 0. An idle record has a duration of 0 and so costs nothing.
    // Keeping the duration at 0 or more also meets `std::clamp`'s demand that the lower bound not
    // exceed the upper.
    const std::int64_t remaining = std::clamp<std::int64_t>(std::int64_t{data->timeEnd} - Now(), 0, duration);
    return definition->GetFinishCosts(Common::DataObjects::NextLevel(data->level), ClampToClock(remaining));
}

// In the end second this still holds, at a price of 0; one second later the construction can only
// be collected.
bool BaseBuildingManager::CanFinishBuildingUpgrade(std::int32_t baseBuildingId) const {
    if (!IsUpgradeInProgress(baseBuildingId))
        return false;
    const CurrencyAmount costs = GetFinishBaseBuildingCosts(baseBuildingId);
    return costs.amount <= Balance(costs.currencyId);
}

bool BaseBuildingManager::CanAccelerationBaseBuildingUpgrade(std::int32_t baseBuildingId) const {
    const auto* data = FindBaseBuildingData(baseBuildingId);
    // The comparison is strict, so no accelerator is spent in the end second, when nothing is left
    // to shorten. An idle record fails it as well, its end being 0.
    return data != nullptr && Now() < data->timeEnd && data->accelerators > 0;
}

void BaseBuildingManager::StartBuildingUpgrade(std::int32_t baseBuildingId) {
    if (!CanUpgradeBaseBuilding(baseBuildingId))
        return;
    auto* data = FindBaseBuildingData(baseBuildingId);
    const CurrencyAmount costs = GetBaseBuildingUpgradeCosts(baseBuildingId);
    const std::int32_t duration = GetBaseBuildingUpgradeDuration(baseBuildingId);
    // A refused debit starts nothing.
    if (!currencyManager_ || !currencyManager_->Debit(costs))
        return;
    // One clock reading serves both times, so the span between them is the duration that was
    // looked up.
    const std::int64_t now = Now();
    data->timeStart = ClampToClock(now);
    data->timeEnd = UnixTimeAfter(now, duration);
    onUpgradeBaseBuilding.Raise(Events::UpgradeBaseBuildingEvent{baseBuildingId});
    onChangeBaseBuilding.Raise(Events::ChangeBaseBuildingEvent{baseBuildingId});
}

// Moving both times keeps their distance, and with it the cap on the finish price. A construction
// from 0 to 900, shortened by 600, runs from -600 to 300. If the new end is already past, the
// level still waits to be collected.
void BaseBuildingManager::AccelerateBaseBuildingUpgrade(std::int32_t baseBuildingId) {
    if (!CanAccelerationBaseBuildingUpgrade(baseBuildingId))
        return;
    auto* data = FindBaseBuildingData(baseBuildingId);
    const auto* definition = FindBaseBuildingDefinition(data->baseBuildingType);
    // Without a definition the general acceleration constant applies, so the accelerator is not
    // spent for nothing.
    const std::int32_t acceleration =
        definition != nullptr
            ? definition->GetAccelerationDurationByLevel(Common::DataObjects::NextLevel(data->level))
            : DataObjects::BaseBuildingDefinition::kAccelerationDuration;
    data->accelerators -= 1;
    data->timeStart = UnixTimeAfter(data->timeStart, -acceleration);
    data->timeEnd = UnixTimeAfter(data->timeEnd, -acceleration);
    onAccelerateBaseBuilding.Raise(Events::AccelerateBaseBuildingEvent{baseBuildingId});
    onChangeBaseBuilding.Raise(Events::ChangeBaseBuildingEvent{baseBuildingId});
}

// Counts of 0 or less are ignored, so this cannot take accelerators away. No construction has to
// be running; they are stored until spent.
void BaseBuildingManager::AddAccelerator(std::int32_t baseBuildingId, std::int32_t numAccelerators) {
    if (numAccelerators <= 0)
        return;
    auto* data = FindBaseBuildingData(baseBuildingId);
    if (data == nullptr)
        return;
    data->accelerators += numAccelerators;
    onChangeBaseBuilding.Raise(Events::ChangeBaseBuildingEvent{baseBuildingId});
}

void BaseBuildingManager::FinishBuildingUpgrade(std::int32_t baseBuildingId) {
    if (!CanFinishBuildingUpgrade(baseBuildingId))
        return;
    // The price is worked out from the clock again at the moment of payment, and a refused debit
    // leaves the construction running.
    if (!currencyManager_ || !currencyManager_->Debit(GetFinishBaseBuildingCosts(baseBuildingId)))
        return;
    UpgradeBaseBuilding(baseBuildingId);
    onFinishBaseBuilding.Raise(Events::FinishBaseBuildingEvent{baseBuildingId});
    // Listeners get the change event twice, around the finish event: `UpgradeBaseBuilding` has
    // already raised it once.
    onChangeBaseBuilding.Raise(Events::ChangeBaseBuildingEvent{baseBuildingId});
}

// No change event is raised here, because `UpgradeBaseBuilding` does so before the complete event
// goes out.
void BaseBuildingManager::CompleteBaseBuildingUpgrade(std::int32_t baseBuildingId) {
    if (!IsBaseBuildingUpgradeComplete(baseBuildingId))
        return;
    UpgradeBaseBuilding(baseBuildingId);
    onCompleteBaseBuilding.Raise(Events::CompleteBaseBuildingEvent{baseBuildingId});
}

// Tests neither clock nor payment, so callers must have done that. Accelerators are left alone and
// carry over to the next construction.
void BaseBuildingManager::UpgradeBaseBuilding(std::int32_t baseBuildingId) {
    auto* data = FindBaseBuildingData(baseBuildingId);
    if (data == nullptr)
        return;
    data->timeStart = 0;
    data->timeEnd = 0;
    // At the largest level `NextLevel` returns the same level, so the number does not wrap around.
    data->level = Common::DataObjects::NextLevel(data->level);
    onChangeBaseBuilding.Raise(Events::ChangeBaseBuildingEvent{baseBuildingId});
}

APIARY_REGISTER_COMPONENT(BaseBuildingManager);

}  // namespace Modules::Game::BaseZone::Managers
