#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/research/dataobjects/ResearchData.h"
#include "game/research/dataobjects/ResearchDefinitions.h"
#include "game/research/events/UnlockResearchEvent.h"

namespace Modules::Game::BaseZone::Managers {
class BaseBuildingManager;
}
namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::GameState::Managers {
class GameStateManager;
}

namespace Modules::Game::Research::Managers {

// Researches: one-time purchases, each gated by the level of a base building ("researches" holds the bought
// ones). Buying takes no time.
class ResearchManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::ResearchDefinitions> researchDefinitions;

    Engine::Event<Events::UnlockResearchEvent> onUnlockResearch;

    void Awake() override;

    // Looked up in the container on every read: the building manager may come later than this one.
    BaseZone::Managers::BaseBuildingManager* baseBuildingManager() const;
    // The save store's live collection; null without a save store.
    DataObjects::ResearchDataCollection* researchDataCollection() const;

    const DataObjects::ResearchCategory* FindResearchCategory(std::int32_t categoryId) const;
    const DataObjects::ResearchDefinition* FindResearchDefinition(std::int32_t researchId) const;
    DataObjects::ResearchData* GetResearchDataById(std::int32_t researchId) const;
    bool IsResearchComplete(std::int32_t researchId) const;
    // The level-1 price; (0, 0) for an undefined research.
    Currency::DataObjects::CurrencyAmount GetResearchUnlockCosts(std::int32_t researchId) const;
    // 1 when the research or its level-1 row is missing.
    std::int32_t GetResearchRequiredBaseBuildingLevel(std::int32_t researchId) const;
    // The gating building's level now; 0 for an undefined research.
    std::int32_t GetResearchCurrentBaseBuildingLevel(std::int32_t researchId) const;
    bool CheckBaseBuildingLevel(std::int32_t researchId) const;
    // Not bought yet, affordable, and the gating building is high enough.
    bool CanUnlockResearch(std::int32_t researchId) const;
    // Buys the research: debits its price, records it and raises onUnlockResearch.
    void UnlockResearch(std::int32_t researchId);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("researchDefinitions", researchDefinitions);
    }

private:
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
};

}  // namespace Modules::Game::Research::Managers
