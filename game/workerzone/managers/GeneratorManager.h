#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/workerzone/dataobjects/GeneratorData.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/events/GeneratorEvents.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}

namespace Modules::Game::WorkerZone::Managers {

class QueenManager;
struct PurchaseStep;

class BuildingManager;
class WorkerZoneManager;

// The rules of every generator of every zone, shown or not: their saved records, what the next unlock or
// upgrade costs and pays the queen, and what a level produces, holds and earns while the game is closed.
// A generator's zone is found from its id alone.
class GeneratorManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::Event<Events::UnlockGeneratorEvent> onUnlockGenerator;
    Engine::Event<Events::UpgradeGeneratorEvent> onUpgradeGenerator;

    // Wakes after the worker-zone and building managers and gives every generator of every zone template a
    // record, unless the save already has one.
    void Awake() override;

    const DataObjects::GeneratorDefinition* FindGeneratorDefinition(std::int32_t generatorType) const;
    // The saved record, or nothing for an id that no zone template holds.
    DataObjects::GeneratorData* GetGeneratorDataById(std::int32_t generatorId) const;
    bool IsGeneratorUnlocked(std::int32_t generatorId) const;

    // The price of the next step: an unlock costs 40 x 1.8^(n + 1) for n generators already unlocked in
    // the zone, an upgrade the level table's costs of the next level. (0, 0) without a record or definition.
    Currency::DataObjects::CurrencyAmount GetGeneratorCosts(std::int32_t generatorId) const;
    bool CanUnlockGenerator(std::int32_t generatorId) const;
    bool CanUpgradeGenerator(std::int32_t generatorId) const;
    // Each does nothing unless its Can... test passes.
    void UnlockGenerator(std::int32_t generatorId);
    void UpgradeGenerator(std::int32_t generatorId);

    // What the next step pays the queen.
    double GetGeneratorExperience(std::int32_t generatorId) const;
    // A level of 0 or less means the generator's current level; popups pass level + 1 to preview.
    double GetGeneratorProduction(std::int32_t generatorId, std::int32_t level = -1) const;
    double GetIdleIncome(std::int32_t generatorId, std::int32_t level = -1) const;
    double GetGeneratorCapacity(std::int32_t generatorId) const;

    // The zone's generators with a level above 0.
    std::int32_t GetNumGenerators(std::int32_t zoneId) const;
    // The generators placed in the zone's template.
    std::int32_t GetMaxGenerators(std::int32_t zoneId) const;
    // The idle income per second of all the zone's generators, in the zone's currency; locked ones add 0.
    Currency::DataObjects::CurrencyAmount GetIdleIncomeZone(std::int32_t zoneId) const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    void SetupGeneratorData();
    // The definition of a record's type, or nothing.
    const DataObjects::GeneratorDefinition* FindDefinitionOf(const DataObjects::GeneratorData* data) const;
    double IdleIncomeOf(const DataObjects::GeneratorData& data, std::int32_t level) const;
    // The unlock (from level 0) or the upgrade (below the table's last level) of the generator.
    PurchaseStep NextStep(std::int32_t generatorId, bool unlock) const;

    Engine::Ref<BuildingManager> buildingManager_;
    Engine::Ref<QueenManager> queenManager_;
    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Managers
