#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/exploration/dataobjects/ExplorationBeeData.h"
#include "game/exploration/dataobjects/ExplorationBeeDefinition.h"
#include "game/exploration/events/ExplorationBeeEvents.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::GameState::Managers {
class GameStateManager;
}
namespace Modules::Game::Resources::Managers {
class ResourceManager;
}

namespace Modules::Game::Exploration::Managers {

// The exploration bee of the scout tower: one bee at a time in the whole game, sent for a price on a trip
// timed in Unix seconds (it goes on while the game is closed), bringing back resources drawn when it left.
// Its record ("explorations") lives until the bee is collected. The manager never credits the rewards: the
// collect event hands them to whoever pays them out.
class ExplorationManager : public Framework::Services::ServiceBehaviour {
public:
    // Each draw of a trip's rewards brings this much of the drawn resource, at most this many draws.
    static constexpr std::int32_t kRewardAmount = 2;
    static constexpr std::int32_t kMaxRewards = 4;

    Engine::AssetRef<DataObjects::ExplorationBeeDefinitions> explorationBeeDefinitions;

    Engine::Event<Events::ExplorationBeeSendEvent> onExplorationBeeSend;
    Engine::Event<Events::ExplorationBeeChangeEvent> onExplorationBeeChange;
    Engine::Event<Events::ExplorationBeeCollectEvent> onExplorationBeeCollect;

    void Awake() override;

    // The save store's live collection; null without a save store.
    DataObjects::ExplorationBeeDataCollection* explorationBeeDataCollection() const;

    // --- lookups: nothing, -1, 0 or (0, 0) for unknown ids ---
    const DataObjects::ExplorationBeeDefinition* FindExplorationDefinition(
        std::int32_t explorationBeeType) const;
    DataObjects::ExplorationBeeData* FindExplorationBeeData(std::int32_t explorationBeeId) const;
    const DataObjects::ExplorationBeeDefinition* FindExplorationDefinitionById(
        std::int32_t explorationBeeId) const;
    DataObjects::ExplorationBeeData* GetCurrentExplorationBee() const;
    std::int32_t GetCurrentExplorationBeeId() const;
    // A bee is out or back and waiting to be collected.
    bool IsExplorationRunning() const;
    Currency::DataObjects::CurrencyAmount GetExplorationBeeCosts(std::int32_t explorationBeeType,
                                                                 std::int32_t level) const;
    std::int32_t GetExplorationBeeDuration(std::int32_t explorationBeeType, std::int32_t level) const;
    bool CanSendExplorationBee(std::int32_t explorationBeeType, std::int32_t level) const;
    bool HasExplorationBeeReturned(std::int32_t explorationBeeId) const;
    bool CanCollectExplorationBee(std::int32_t explorationBeeId) const;
    bool CanAccelerateExplorationBee(std::int32_t explorationBeeId) const;
    // finishCosts of the bee's level × seconds left / 60, not rounded.
    Currency::DataObjects::CurrencyAmount GetExplorationBeeFinishCosts(std::int32_t explorationBeeId) const;
    bool CanFinishExplorationBee(std::int32_t explorationBeeId) const;

    // --- actions: each tests again and does nothing when it may not ---
    // Pays, starts the trip and draws its rewards from the engine's shared random source.
    void SendExplorationBee(std::int32_t explorationBeeType, std::int32_t level);
    void AddAccelerator(std::int32_t explorationBeeId, std::int32_t numAccelerators = 1);
    // Spends one accelerator: both times move back by the acceleration duration.
    void AccelerateExplorationBee(std::int32_t explorationBeeId);
    // Pays for the time left: the bee is back now (with the trip's length kept) and waits to be collected.
    void FinishExplorationBee(std::int32_t explorationBeeId);
    // Removes the returned bee's record, which frees the slot, and hands out its rewards by the event.
    void CollectExplorationBee(std::int32_t explorationBeeId);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("explorationBeeDefinitions", explorationBeeDefinitions);
    }

private:
    double Balance(std::int32_t currencyId) const;

    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
    Engine::Ref<Resources::Managers::ResourceManager> resourceManager_;
};

}  // namespace Modules::Game::Exploration::Managers
