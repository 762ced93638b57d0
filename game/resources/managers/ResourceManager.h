#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/resources/dataobjects/ResourceAmount.h"
#include "game/resources/dataobjects/ResourceDefinitions.h"
#include "game/resources/dataobjects/ResourceQuantity.h"
#include "game/resources/events/ResourceEvents.h"

namespace Modules::Game::GameState::Managers {
class GameStateManager;
}

namespace Modules::Game::Resources::Managers {

// Whole-unit balances brought home by exploration and spent on unlocking zones; the "resources" document.
class ResourceManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::ResourceDefinitions> resourceDefinitions;

    Engine::Event<Events::ResourceChangeEvent> onChange;
    Engine::Event<Events::ResourceCreditEvent> onCredit;
    Engine::Event<Events::ResourceDebitEvent> onDebit;

    void Awake() override;

    void InitDefaults();
    const DataObjects::ResourceDefinition* FindResourceDefinition(std::int32_t resourceId) const;
    std::int32_t GetAmount(std::int32_t resourceId) const;
    bool HasAmount(std::int32_t resourceId, std::int32_t amount) const {
        return GetAmount(resourceId) >= amount;
    }
    bool HasAmount(const DataObjects::ResourceQuantity& q) const { return HasAmount(q.resourceId, q.amount); }
    bool HasAmounts(const std::vector<DataObjects::ResourceQuantity>& costs) const;
    void Credit(std::int32_t resourceId, std::int32_t amount);
    void Credit(const DataObjects::ResourceQuantity& q) { Credit(q.resourceId, q.amount); }
    void Credit(const DataObjects::ResourceAmount& a) { Credit(a.resourceId, a.amount); }
    // False, with nothing taken, for an unknown resource or a balance short of the amount.
    [[nodiscard]] bool Debit(std::int32_t resourceId, std::int32_t amount);
    [[nodiscard]] bool Debit(const DataObjects::ResourceQuantity& q) { return Debit(q.resourceId, q.amount); }
    [[nodiscard]] bool Debit(const DataObjects::ResourceAmount& a) { return Debit(a.resourceId, a.amount); }
    // A price of several rows, all of it or none: false, with nothing taken and nothing announced, when any
    // row names an unknown resource or the rows of one resource together are more than its balance.
    [[nodiscard]] bool DebitAll(const std::vector<DataObjects::ResourceQuantity>& costs);

    DataObjects::ResourceQuantityCollection* resourceQuantityCollection() const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("resourceDefinitions", resourceDefinitions);
    }

private:
    // The balance a debit may take from, or null with the warning for an unknown or missing resource.
    DataObjects::ResourceQuantity* SpendableBalance(std::int32_t resourceId) const;

    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
};

}  // namespace Modules::Game::Resources::Managers
