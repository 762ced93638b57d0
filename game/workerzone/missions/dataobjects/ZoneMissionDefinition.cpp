/*
 * Gives each kind of zone mission its handler and its label text. A document's "type" selects one
 * of the nine kinds registered at the end, and the virtual CreateMissionHandler then builds the
 * matching handler from that definition. Amount and level kinds build their labels through
 * LabelWith, while the unlock kinds keep the plain base version. The registrations run during
 * static initialization and are joined with &&, so one that returned false would skip those after
 * it.
 */
#include "game/workerzone/missions/dataobjects/ZoneMissionDefinition.h"

#include "engine/data/Assets.h"
#include "framework/localization/LocalizationManager.h"
#include "game/workerzone/missions/handlers/ZoneMissionHandler.h"

namespace Modules::Game::WorkerZone::DataObjects::Missions {

namespace Handlers = Game::WorkerZone::Missions::Handlers;

// Callers have to expect null from a definition that doesn't override this.
std::unique_ptr<ZoneMissionHandler> ZoneMissionDefinition::CreateMissionHandler() const {
    return nullptr;
}

// The progress data is ignored and no values are passed on, so a label used with this version
// should have no placeholders. The unlock kinds inherit it.
std::string ZoneMissionDefinition::GetMissionLabel(const Localization& localization,
                                                   const ZoneMissionData&) const {
    return localization.GetLoca(label);
}

// With name "amount", number 5 and data holding value 2 and valueRequired 5, a text
// "{value}/{valueRequired} of {amount}" becomes "2/5 of 5". The name must match the placeholder in
// the localized text exactly.
std::string ZoneMissionDefinition::LabelWith(const Localization& localization, const ZoneMissionData& data,
                                             const char* name, std::int32_t number) const {
    return localization.GetLoca(
        label, {{"value", data.value}, {"valueRequired", data.valueRequired}, {name, number}});
}

// Passing *this from the override hands over the concrete type, so the handler can reach the
// kind's own amount; the base type has no such field.
std::unique_ptr<ZoneMissionHandler> ReachGeneratorAmountZoneMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::ReachGeneratorAmountZoneMissionHandler>(*this);
}
// This kind's name has no "Zone" before "Mission", unlike the others. It is registered under the
// same spelling, so documents must use it too.
std::unique_ptr<ZoneMissionHandler> ReachGeneratorLevelMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::ReachGeneratorLevelZoneMissionHandler>(*this);
}
std::unique_ptr<ZoneMissionHandler> ReachStorageAmountZoneMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::ReachStorageAmountZoneMissionHandler>(*this);
}
std::unique_ptr<ZoneMissionHandler> ReachStorageLevelZoneMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::ReachStorageLevelZoneMissionHandler>(*this);
}
std::unique_ptr<ZoneMissionHandler> ReachWorkerAmountZoneMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::ReachWorkerAmountZoneMissionHandler>(*this);
}
std::unique_ptr<ZoneMissionHandler> ReachWorkerLevelZoneMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::ReachWorkerLevelZoneMissionHandler>(*this);
}
// The unlock kinds have no target number of their own, so their definitions add nothing to the
// base fields but the choice of handler.
std::unique_ptr<ZoneMissionHandler> UnlockGeneratorZoneMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::UnlockGeneratorZoneMissionHandler>(*this);
}
std::unique_ptr<ZoneMissionHandler> UnlockStorageZoneMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::UnlockStorageZoneMissionHandler>(*this);
}
// The result is not null here either, so having a handler doesn't by itself mean that the mission
// can advance.
std::unique_ptr<ZoneMissionHandler> UnlockBaseZoneMissionDefinition::CreateMissionHandler() const {
    return std::make_unique<Handlers::UnlockBaseZoneMissionHandler>(*this);
}

// The kinds a zone-mission document can name in its "type".
[[maybe_unused]] static const bool registeredZoneMissionKinds =
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, ReachGeneratorAmountZoneMissionDefinition>(
        "ReachGeneratorAmountZoneMissionDefinition") &&
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, ReachGeneratorLevelMissionDefinition>(
        "ReachGeneratorLevelMissionDefinition") &&
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, ReachStorageAmountZoneMissionDefinition>(
        "ReachStorageAmountZoneMissionDefinition") &&
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, ReachStorageLevelZoneMissionDefinition>(
        "ReachStorageLevelZoneMissionDefinition") &&
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, ReachWorkerAmountZoneMissionDefinition>(
        "ReachWorkerAmountZoneMissionDefinition") &&
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, ReachWorkerLevelZoneMissionDefinition>(
        "ReachWorkerLevelZoneMissionDefinition") &&
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, UnlockGeneratorZoneMissionDefinition>(
        "UnlockGeneratorZoneMissionDefinition") &&
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, UnlockStorageZoneMissionDefinition>(
        "UnlockStorageZoneMissionDefinition") &&
    Engine::DefinitionKinds::Register<ZoneMissionDefinition, UnlockBaseZoneMissionDefinition>(
        "UnlockBaseZoneMissionDefinition");

}  // namespace Modules::Game::WorkerZone::DataObjects::Missions
