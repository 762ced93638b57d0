/*
 * Prices a building by adding a surcharge for the number of buildings of its type to the price of
 * the requested level.
 */
#include "game/workerzone/managers/BuildingManager.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Managers {

Currency::DataObjects::CurrencyAmount BuildingManager::GetBuildingCosts(
    std::int32_t buildingType, std::int32_t level, std::int32_t numBuildingsOfType) const {
    // A definition list that is not available ends like an unknown type, at a cost of (0, 0).
    const auto* definitions = buildingDefinitions.Get();
    const auto* definition = definitions != nullptr ? definitions->FindByType(buildingType) : nullptr;
    if (definition == nullptr)
        return {0, 0};
    // This also fixes the currency; the multiplier below changes the amount only.
    Currency::DataObjects::CurrencyAmount costs = definition->GetCostsByLevel(level);
    // The multipliers are added, not multiplied; without any the level's price stands alone.
    if (const auto* m = definition->GetCostsMultiplier(numBuildingsOfType))
        costs.amount += level == 1 ? m->multiplierB : m->multiplierA;
    return costs;
}

APIARY_REGISTER_COMPONENT(BuildingManager);

}  // namespace Modules::Game::WorkerZone::Managers
