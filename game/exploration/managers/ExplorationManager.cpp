/*
 * Takes an exploration bee through its trip: sending, accelerating or finishing early, and
 * collecting. The trip is a record in the save store and no timer runs here; whether the bee is
 * back is worked out from its end time and the clock each time it is asked. Sending, accelerating,
 * finishing and collecting repeat their own checks before changing anything, so a call at the
 * wrong moment does nothing. Sending and finishing early are paid through the currency manager,
 * and the record blocks the next trip until it is collected.
 */
#include "game/exploration/managers/ExplorationManager.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/UnixTime.h"
#include "game/common/UnixSeconds.h"
#include "game/currency/managers/CurrencyManager.h"
#include "game/gamestate/GameStateManager.h"
#include "game/resources/managers/ResourceManager.h"

namespace Modules::Game::Exploration::Managers {

using Currency::DataObjects::CurrencyAmount;
using Framework::Services::ServiceContainer;

using Common::ClampToClock;
using Common::UnixTimeAfter;

namespace {

// Widened to 64 bits, so that differences from the saved 32-bit times cannot overflow.
std::int64_t Now() {
    return Framework::Utilities::UnixTime::now();
}

}  // namespace

void ExplorationManager::Awake() {
    // All three services are tested before use further down. Without the resource manager, for
    // example, a bee can still be sent but brings nothing back.
    currencyManager_ = ServiceContainer::Get<Currency::Managers::CurrencyManager>();
    gameState_ = ServiceContainer::Get<GameState::Managers::GameStateManager>();
    resourceManager_ = ServiceContainer::Get<Resources::Managers::ResourceManager>();
}

DataObjects::ExplorationBeeDataCollection* ExplorationManager::explorationBeeDataCollection() const {
    return gameState_ ? &gameState_->explorationBeeDataCollection() : nullptr;
}

const DataObjects::ExplorationBeeDefinition* ExplorationManager::FindExplorationDefinition(
    std::int32_t explorationBeeType) const {
    const auto* definitions = explorationBeeDefinitions.Get();
    return definitions != nullptr ? definitions->FindByType(explorationBeeType) : nullptr;
}

// The pointer leads into the saved collection, so writing through it changes the saved trip. It
// must not be used after the record has been removed.
DataObjects::ExplorationBeeData* ExplorationManager::FindExplorationBeeData(
    std::int32_t explorationBeeId) const {
    auto* bees = explorationBeeDataCollection();
    return bees != nullptr ? bees->FindById(explorationBeeId) : nullptr;
}

const DataObjects::ExplorationBeeDefinition* ExplorationManager::FindExplorationDefinitionById(
    std::int32_t explorationBeeId) const {
    const auto* bee = FindExplorationBeeData(explorationBeeId);
    return bee != nullptr ? FindExplorationDefinition(bee->explorationBeeType) : nullptr;
}

DataObjects::ExplorationBeeData* ExplorationManager::GetCurrentExplorationBee() const {
    auto* bees = explorationBeeDataCollection();
    // The first record counts as the current bee. Sending is refused while any record exists, so
    // trips started here do not pile up behind it.
    return bees != nullptr && bees->Count() > 0 ? &*bees->begin() : nullptr;
}

std::int32_t ExplorationManager::GetCurrentExplorationBeeId() const {
    const auto* bee = GetCurrentExplorationBee();
    // Ids given out from an empty collection start at 1, which leaves -1 free to mean no bee.
    return bee != nullptr ? bee->explorationBeeId : -1;
}

bool ExplorationManager::IsExplorationRunning() const {
    const auto* bees = explorationBeeDataCollection();
    // A bee that is back but not collected still counts, because its record exists until
    // CollectExplorationBee removes it.
    return bees != nullptr && bees->Count() > 0;
}

CurrencyAmount ExplorationManager::GetExplorationBeeCosts(std::int32_t explorationBeeType,
                                                          std::int32_t level) const {
    const auto* definition = FindExplorationDefinition(explorationBeeType);
    return definition != nullptr ? definition->GetCostsByLevel(level) : CurrencyAmount{};
}

std::int32_t ExplorationManager::GetExplorationBeeDuration(std::int32_t explorationBeeType,
                                                           std::int32_t level) const {
    const auto* definition = FindExplorationDefinition(explorationBeeType);
    return definition != nullptr ? definition->GetDurationByLevel(level) : 0;
}

double ExplorationManager::Balance(std::int32_t currencyId) const {
    return currencyManager_ ? currencyManager_->GetAmount(currencyId) : 0.0;
}

bool ExplorationManager::CanSendExplorationBee(std::int32_t explorationBeeType, std::int32_t level) const {
    // The store is tested separately because IsExplorationRunning also answers false without one.
    // SendExplorationBee relies on this and uses the collection without a test of its own.
    if (level == 0 || explorationBeeDataCollection() == nullptr || IsExplorationRunning())
        return false;
    const CurrencyAmount costs = GetExplorationBeeCosts(explorationBeeType, level);
    return costs.amount <= Balance(costs.currencyId);
}

bool ExplorationManager::HasExplorationBeeReturned(std::int32_t explorationBeeId) const {
    const auto* bee = FindExplorationBeeData(explorationBeeId);
    // The bee is back in the very second of its end time: with an end of 1000 the answer is false
    // at 999 and true at 1000. Accelerating and finishing early need a time strictly before the
    // end, so they are ruled out from that second on.
    return bee != nullptr && Now() >= bee->timeEnd;
}

bool ExplorationManager::CanCollectExplorationBee(std::int32_t explorationBeeId) const {
    // Being back is the only condition; a bee that drew no rewards can be collected too.
    return HasExplorationBeeReturned(explorationBeeId);
}

bool ExplorationManager::CanAccelerateExplorationBee(std::int32_t explorationBeeId) const {
    const auto* bee = FindExplorationBeeData(explorationBeeId);
    return bee != nullptr && Now() < bee->timeEnd && bee->accelerators > 0;
}

CurrencyAmount ExplorationManager::GetExplorationBeeFinishCosts(std::int32_t explorationBeeId) const {
    const auto* bee = FindExplorationBeeData(explorationBeeId);
    const auto* definition = bee != nullptr ? FindExplorationDefinition(bee->explorationBeeType) : nullptr;
    if (definition == nullptr)
        return {};
    // Never below nothing, and never more than the whole trip, whatever the device clock did.
    const std::int64_t duration = std::max<std::int64_t>(0, std::int64_t{bee->timeEnd} - bee->timeStart);
    // A trip from 10000 to 13600 lasts 3600 seconds. At 11800 there are 1800 left; with the clock
    // set back to 9000 the difference of 4600 is cut to 3600. The length is kept at 0 or more
    // above so that the bounds of the clamp stay in order.
    const std::int64_t remaining = std::clamp<std::int64_t>(std::int64_t{bee->timeEnd} - Now(), 0, duration);
    // The level is the one stored at departure, so a later change of level leaves the price of
    // this trip alone. At 2 per minute, 1800 seconds cost 2 * 1800 / 60 = 60.
    return definition->GetFinishCosts(bee->level, ClampToClock(remaining));
}

bool ExplorationManager::CanFinishExplorationBee(std::int32_t explorationBeeId) const {
    const auto* bee = FindExplorationBeeData(explorationBeeId);
    // Once the bee is back there is nothing left to pay for, so finishing is refused instead of
    // being offered at no cost.
    if (bee == nullptr || Now() >= bee->timeEnd)
        return false;
    const CurrencyAmount costs = GetExplorationBeeFinishCosts(explorationBeeId);
    return costs.amount <= Balance(costs.currencyId);
}

void ExplorationManager::SendExplorationBee(std::int32_t explorationBeeType, std::int32_t level) {
    if (!CanSendExplorationBee(explorationBeeType, level))
        return;
    auto* bees = explorationBeeDataCollection();
    const CurrencyAmount costs = GetExplorationBeeCosts(explorationBeeType, level);
    const std::int32_t duration = GetExplorationBeeDuration(explorationBeeType, level);
    // A refused debit sends nobody.
    if (!currencyManager_ || !currencyManager_->Debit(costs))
        return;

    // One reading of the clock serves both start and end, so a second ticking over in between
    // cannot change the length of the trip.
    const std::int64_t now = Now();
    DataObjects::ExplorationBeeData bee;
    // Sending needs an empty collection, so the id is normally 1 again on each trip. An id kept
    // after collecting may therefore match a later bee.
    bee.explorationBeeId = bees->GetNextExplorationBeeId();
    bee.explorationBeeType = explorationBeeType;
    bee.level = level;
    bee.accelerators = 0;
    bee.timeStart = ClampToClock(now);
    bee.timeEnd = UnixTimeAfter(now, duration);

    // The rewards are drawn at departure, so coming back later changes nothing: up to four draws over all
    // resources, each its own entry, the same resource possibly more than once.
    const auto* resources = resourceManager_ ? resourceManager_->resourceDefinitions.Get() : nullptr;
    const std::vector<std::int32_t> resourceIds =
        resources != nullptr ? resources->GetResourceIds() : std::vector<std::int32_t>{};
    const int count = static_cast<int>(resourceIds.size());
    Engine::Random& random = Engine::Random::Shared();
    // The number of draws is the smaller of the resource count and kMaxRewards. With two resources
    // there are two draws, which may both give the same one; with none the loop is skipped and the
    // reward list stays empty.
    for (int i = 0; i < std::min(count, kMaxRewards); ++i) {
        // The index is used without a further check, so the range has to exclude its upper bound,
        // count.
        const int index = random.Range(0, count);
        bee.resources.push_back({resourceIds[static_cast<std::size_t>(index)], kRewardAmount});
    }

    // The local record has been moved from here on, so the log and the event read the stored one.
    // The event comes last, when handlers can already look the bee up by its id.
    const DataObjects::ExplorationBeeData* added = bees->Add(std::move(bee));
    Engine::Log::Info("{0}", Engine::ToJsonText(*added));
    onExplorationBeeSend.Raise(Events::ExplorationBeeSendEvent{added->explorationBeeId});
}

void ExplorationManager::AddAccelerator(std::int32_t explorationBeeId, std::int32_t numAccelerators) {
    auto* bee = FindExplorationBeeData(explorationBeeId);
    if (bee == nullptr)
        return;
    // Adding accelerators leaves the times alone; the trip only gets nearer its end when
    // AccelerateExplorationBee spends one.
    bee->accelerators += numAccelerators;
    onExplorationBeeChange.Raise(Events::ExplorationBeeChangeEvent{explorationBeeId});
}

void ExplorationManager::AccelerateExplorationBee(std::int32_t explorationBeeId) {
    if (!CanAccelerateExplorationBee(explorationBeeId))
        return;
    // The check above has already found this record, so the pointer needs no null test.
    auto* bee = FindExplorationBeeData(explorationBeeId);
    const auto* definition = FindExplorationDefinition(bee->explorationBeeType);
    // A bee whose type no longer has a definition is still accelerated, by the same 600 seconds.
    const std::int32_t acceleration = definition != nullptr
                                          ? definition->GetAccelerationDurationByLevel(bee->level)
                                          : DataObjects::ExplorationBeeDefinition::kAccelerationDuration;
    bee->accelerators -= 1;
    // Start and end move back together, as if the bee had left earlier, so the length that limits
    // the finishing price is kept. At 11000 a trip from 10000 to 13600 becomes 9400 to 13000, and
    // the time left falls from 2600 to 2000 seconds. With only 200 seconds left the bee is back at
    // once and the other 400 bring nothing more.
    bee->timeStart = UnixTimeAfter(bee->timeStart, -acceleration);
    bee->timeEnd = UnixTimeAfter(bee->timeEnd, -acceleration);
    onExplorationBeeChange.Raise(Events::ExplorationBeeChangeEvent{explorationBeeId});
}

void ExplorationManager::FinishExplorationBee(std::int32_t explorationBeeId) {
    if (!CanFinishExplorationBee(explorationBeeId))
        return;
    // Paid before the trip is cut short, so that a refused debit leaves the bee out.
    if (!currencyManager_ || !currencyManager_->Debit(GetExplorationBeeFinishCosts(explorationBeeId)))
        return;
    auto* bee = FindExplorationBeeData(explorationBeeId);
    // Taken before either time is changed, because both move by this same amount. At 11800 a trip
    // from 10000 to 13600 has 1800 seconds left and becomes 8200 to 11800, so it ends now with its
    // length unchanged.
    const std::int64_t remaining = static_cast<std::int64_t>(bee->timeEnd) - Now();
    // Unspent accelerators are dropped with the finish, as a bee that is back cannot use them.
    bee->accelerators = 0;
    bee->timeStart = UnixTimeAfter(bee->timeStart, -remaining);
    bee->timeEnd = UnixTimeAfter(bee->timeEnd, -remaining);
    onExplorationBeeChange.Raise(Events::ExplorationBeeChangeEvent{explorationBeeId});
}

void ExplorationManager::CollectExplorationBee(std::int32_t explorationBeeId) {
    if (!HasExplorationBeeReturned(explorationBeeId))
        return;
    auto* bees = explorationBeeDataCollection();
    const DataObjects::ExplorationBeeData* bee = FindExplorationBeeData(explorationBeeId);
    // The rewards are copied into the event before the record is removed, since they would be lost
    // with it. The event is raised after the removal, so a handler finds the place free and can
    // send the next bee straight away.
    Events::ExplorationBeeCollectEvent collected{explorationBeeId, bee->resources};
    bees->Remove(*bee);
    onExplorationBeeCollect.Raise(collected);
}

APIARY_REGISTER_COMPONENT(ExplorationManager);

}  // namespace Modules::Game::Exploration::Managers
