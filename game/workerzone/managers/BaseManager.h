#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/workerzone/dataobjects/BaseData.h"
#include "game/workerzone/dataobjects/BaseDefinition.h"
#include "game/workerzone/events/BaseEvents.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::WorkerZone::Managers {

class BuildingManager;
class QueenManager;
class WorkerZoneManager;
struct PurchaseStep;

// The bases of every worker zone. A zone's highest base level is the level of all its workers, so
// upgrading a base is how the player makes the workers carry more and fly faster.
class BaseManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::Event<Events::UpgradeBaseEvent> onUpgradeBase;

    // Wakes after the worker-zone, building, currency and queen managers: gives every base of the zone
    // templates that has no record one at its authored initial level.
    void Awake() override;

    const DataObjects::BaseDefinition* FindBaseDefinition(std::int32_t baseType) const;
    // The saved base, or nothing.
    DataObjects::BaseData* GetBaseData(std::int32_t baseId) const;
    // The price of the next level; (0, 0) without a record or definition, an amount of 0 past the table.
    Currency::DataObjects::CurrencyAmount GetBaseUpgradeCosts(std::int32_t baseId) const;
    // The queen experience the next level brings; 0 without one.
    double GetBaseExperience(std::int32_t baseId) const;
    // The base has a record and a definition, is below its top level and its price is affordable.
    bool CanUpgradeBase(std::int32_t baseId) const;
    // Debits the price, raises onUpgradeBase, then adds the level's experience to the zone's queen.
    void UpgradeBase(std::int32_t baseId);
    // The highest base level of the zone, which is the level of all its workers; 0 without a record.
    std::int32_t GetMaxBaseLevel(std::int32_t zoneId) const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    void SetupBaseData();
    // The next level, below the table's last one.
    PurchaseStep NextStep(std::int32_t baseId) const;

    Engine::Ref<BuildingManager> buildingManager_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<QueenManager> queenManager_;
    Engine::Ref<WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Managers
