/*
 * Keeps the whole-unit balances between zero and their caps. The balances live in the game state
 * and the caps in the definitions asset, so most calls need both. Awake fetches the game state,
 * adds missing balances and brings loaded ones into range. After that, Credit clamps its result,
 * while Debit refuses an amount the balance does not cover. A change that goes through is written
 * first, then announced by its own event and after it by onChange.
 */
#include "game/resources/managers/ResourceManager.h"

#include <map>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/gamestate/GameStateManager.h"

namespace Modules::Game::Resources::Managers {

void ResourceManager::Awake() {
    gameState_ = Framework::Services::ServiceContainer::Get<GameState::Managers::GameStateManager>();
    // Has to follow the lookup above: without the game state there is no collection to fill, and
    // InitDefaults would return at once.
    InitDefaults();
}

// Points into the game state, which owns the collection, so writes through it change the saved
// balances directly. Null when there is no game state.
DataObjects::ResourceQuantityCollection* ResourceManager::resourceQuantityCollection() const {
    return gameState_ ? &gameState_->resourceQuantityCollection() : nullptr;
}

void ResourceManager::InitDefaults() {
    auto* balances = resourceQuantityCollection();
    const auto* definitions = resourceDefinitions.Get();
    if (balances == nullptr || definitions == nullptr)
        return;
    for (const auto& d : *definitions) {
        // A missing record is what counts, not a zero amount: a player who has spent everything
        // does not get the default again.
        if (balances->FindById(d.resourceId) == nullptr)
            balances->Add({d.resourceId, d.defaultAmount});
    }
    // A loaded balance outside what Credit and Debit can leave (below 0, above its cap) is held in range.
    std::size_t i = 0;
    for (auto& balance : balances->items) {
        const std::size_t index = i++;
        const auto* definition = definitions->FindById(balance.resourceId);
        // A balance whose resource has no definition stays in the list and is held only to the int
        // range from zero up.
        const std::int32_t cap = definition != nullptr && definition->maxAmount > 0
                                     ? definition->maxAmount
                                     : std::numeric_limits<std::int32_t>::max();
        const std::int32_t held = std::clamp(balance.amount, 0, cap);
        if (held == balance.amount)
            continue;
        Engine::Log::Warning("Saved value held in range: resources items[{0}].amount {1} read as {2}", index,
                             balance.amount, held);
        balance.amount = held;
    }
}

const DataObjects::ResourceDefinition* ResourceManager::FindResourceDefinition(
    std::int32_t resourceId) const {
    const auto* definitions = resourceDefinitions.Get();
    return definitions != nullptr ? definitions->FindById(resourceId) : nullptr;
}

// An unknown resource and a missing balance both read as 0, without a warning.
std::int32_t ResourceManager::GetAmount(std::int32_t resourceId) const {
    const auto* balances = resourceQuantityCollection();
    const auto* balance = balances != nullptr ? balances->FindById(resourceId) : nullptr;
    return balance != nullptr ? balance->amount : 0;
}

bool ResourceManager::HasAmounts(const std::vector<DataObjects::ResourceQuantity>& costs) const {
    // An empty cost list is affordable, since all_of is true for an empty range.
    return std::all_of(costs.begin(), costs.end(), [this](const auto& cost) { return HasAmount(cost); });
}

void ResourceManager::Credit(std::int32_t resourceId, std::int32_t amount) {
    const auto* definition = FindResourceDefinition(resourceId);
    if (definition == nullptr) {
        Engine::Log::Warning("Invalid resourceId: {0}", resourceId);
        return;
    }
    auto* balances = resourceQuantityCollection();
    auto* balance = balances != nullptr ? balances->FindById(resourceId) : nullptr;
    // Unlike a debit, a credit to a defined resource without a balance ends without a warning or
    // an event.
    if (balance == nullptr)
        return;
    const std::int64_t cap =
        definition->maxAmount > 0 ? definition->maxAmount : std::numeric_limits<std::int32_t>::max();
    // Summed wide: a credit near the top of the range stops at the cap instead of wrapping to a negative
    // total (which the clamp would then turn into an empty balance).
    const std::int64_t sum = std::int64_t{balance->amount} + amount;
    // With a balance of 5 and a cap of 10, a credit of 7 sums to 12 and leaves 10; a credit of -19
    // then sums to -9 and leaves 0.
    balance->amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, cap));
    // The event carries the amount asked for, not the part that fitted: in that first case 7, with
    // a total of 10.
    onCredit.Raise(Events::ResourceCreditEvent{resourceId, amount, balance->amount});
    onChange.Raise(Events::ResourceChangeEvent{resourceId, amount, balance->amount});
}

DataObjects::ResourceQuantity* ResourceManager::SpendableBalance(std::int32_t resourceId) const {
    if (FindResourceDefinition(resourceId) == nullptr) {
        Engine::Log::Warning("Invalid resourceId: {0}", resourceId);
        return nullptr;
    }
    auto* balances = resourceQuantityCollection();
    auto* balance = balances != nullptr ? balances->FindById(resourceId) : nullptr;
    // Reached when the definition exists but the balance does not, hence a different text from the
    // unknown id above.
    if (balance == nullptr)
        Engine::Log::Warning("Resource not initialized: {0}", resourceId);
    return balance;
}

bool ResourceManager::Debit(std::int32_t resourceId, std::int32_t amount) {
    auto* balance = SpendableBalance(resourceId);
    if (balance == nullptr || balance->amount < amount)
        return false;
    // The check above keeps this from going below zero. A negative amount raises the result, so it
    // is computed in 64 bits and stopped at the largest int.
    const std::int64_t rest = std::int64_t{balance->amount} - amount;
    balance->amount =
        static_cast<std::int32_t>(std::min<std::int64_t>(rest, std::numeric_limits<std::int32_t>::max()));
    onDebit.Raise(Events::ResourceDebitEvent{resourceId, amount, balance->amount});
    onChange.Raise(Events::ResourceChangeEvent{resourceId, amount, balance->amount});
    return true;
}

bool ResourceManager::DebitAll(const std::vector<DataObjects::ResourceQuantity>& costs) {
    std::map<std::int32_t, std::int64_t> total;  // summed wide: two large rows must not wrap
    for (const auto& cost : costs) total[cost.resourceId] += cost.amount;
    // This pass only reads. With a balance of 5, rows of 3 and 4 for one resource add up to 7 and
    // are refused here; debiting row by row would already have taken the 3.
    for (const auto& [resourceId, amount] : total) {
        const auto* balance = SpendableBalance(resourceId);
        if (balance == nullptr || balance->amount < amount)
            return false;
    }
    // Every row fits now, so none of these is refused.
    for (const auto& cost : costs) (void)Debit(cost);
    return true;
}

APIARY_REGISTER_COMPONENT(ResourceManager);

}  // namespace Modules::Game::Resources::Managers
