#pragma once

#include <cstdint>

#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/workerzone/dataobjects/BuildingDefinitions.h"

namespace Modules::Game::WorkerZone::Managers {

// Holds every building definition of the game; the generator, storage, base and monument managers find
// their definitions through it.
class BuildingManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::BuildingDefinitions> buildingDefinitions;

    // The level's price plus the costs multiplier for that many buildings of the type: multiplierB for
    // level 1, multiplierA above. (0, 0) for an unknown type.
    Currency::DataObjects::CurrencyAmount GetBuildingCosts(std::int32_t buildingType, std::int32_t level,
                                                           std::int32_t numBuildingsOfType) const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("buildingDefinitions", buildingDefinitions);
    }
};

}  // namespace Modules::Game::WorkerZone::Managers
