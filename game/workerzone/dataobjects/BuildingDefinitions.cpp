#include "game/workerzone/dataobjects/BuildingDefinitions.h"

#include "game/workerzone/dataobjects/BaseDefinition.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/MonumentDefinition.h"
#include "game/workerzone/dataobjects/StorageDefinition.h"

namespace Modules::Game::WorkerZone::DataObjects {

// The kinds a building definition document can name in its "type".
[[maybe_unused]] static const bool registeredBuildingKinds =
    Engine::DefinitionKinds::Register<BuildingDefinition, GeneratorDefinition>("GeneratorDefinition") &&
    Engine::DefinitionKinds::Register<BuildingDefinition, StorageDefinition>("StorageDefinition") &&
    Engine::DefinitionKinds::Register<BuildingDefinition, BaseDefinition>("BaseDefinition") &&
    Engine::DefinitionKinds::Register<BuildingDefinition, MonumentDefinition>("MonumentDefinition");

}  // namespace Modules::Game::WorkerZone::DataObjects
