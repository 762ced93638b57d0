#include "game/missions/dataobjects/MissionDefinition.h"

namespace Modules::Game::Missions::DataObjects::Missions {

// The kinds a mission document can name in its "type".
[[maybe_unused]] static const bool registeredMissionKinds =
    Engine::DefinitionKinds::Register<MissionDefinition, BuildGeneratorsMissionDefinition>(
        "BuildGeneratorsMissionDefinition") &&
    Engine::DefinitionKinds::Register<MissionDefinition, BuildStoragesMissionDefinition>(
        "BuildStoragesMissionDefinition") &&
    Engine::DefinitionKinds::Register<MissionDefinition, BuildWorkersMissionDefinition>(
        "BuildWorkersMissionDefinition") &&
    Engine::DefinitionKinds::Register<MissionDefinition, UpgradeBaseMissionDefinition>(
        "UpgradeBaseMissionDefinition") &&
    Engine::DefinitionKinds::Register<MissionDefinition, UpgradeQueenMissionDefinition>(
        "UpgradeQueenMissionDefinition") &&
    Engine::DefinitionKinds::Register<MissionDefinition, EmptyBoosterMissionDefinition>(
        "EmptyBoosterMissionDefinition") &&
    Engine::DefinitionKinds::Register<MissionDefinition, CollectResourcesMissionDefinition>(
        "CollectResourcesMissionDefinition");

}  // namespace Modules::Game::Missions::DataObjects::Missions
