/*
 * Ties the zone list to the save store: Awake fetches both services, then adds missing save
 * records, then indexes building ids by zone. Both setup steps draw on GetBaseZoneDefinitions,
 * which picks the base zones out of the whole list by dynamic type. Later lookups read the index,
 * the zone list or the live records, and answer -1 or null when nothing matches.
 */
#include "game/basezone/managers/BaseZoneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "game/gamestate/GameStateManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::BaseZone::Managers {

using Framework::Services::ServiceContainer;

void BaseZoneManager::Awake() {
    Engine::Log::Warning("AWAKE BASEZONEMANAGER {0}", gameObject().name());
    // Both references must be set before the setup calls: a null zone manager yields an empty
    // definition list and a null save store ends SetupBaseZoneData early.
    gameState_ = ServiceContainer::Get<GameState::Managers::GameStateManager>();
    zoneManager_ = ServiceContainer::Get<Zone::Managers::ZoneManager>();
    SetupBaseZoneData();
    SetupMappings();
}

DataObjects::BaseZoneDataCollection* BaseZoneManager::baseZoneDataCollection() const {
    return gameState_ ? &gameState_->baseZoneDataCollection() : nullptr;
}

std::vector<const DataObjects::BaseZoneDefinition*> BaseZoneManager::GetBaseZoneDefinitions() const {
    std::vector<const DataObjects::BaseZoneDefinition*> out;
    const auto* zones = zoneManager_ ? zoneManager_->zoneDefinitions.Get() : nullptr;
    if (zones == nullptr)
        return out;
    for (const auto* zone : zones->All()) {
        if (const auto* baseZone = dynamic_cast<const DataObjects::BaseZoneDefinition*>(zone))
            out.push_back(baseZone);
    }
    return out;
}

void BaseZoneManager::SetupBaseZoneData() {
    auto* records = baseZoneDataCollection();
    if (records == nullptr)
        return;
    for (const auto* zone : GetBaseZoneDefinitions()) {
        // A record already in the save is left as it is, so its building levels survive and a
        // repeated call adds nothing.
        if (records->FindById(zone->zoneId) == nullptr)
            records->Add({zone->zoneId, {}});
    }
}

void BaseZoneManager::SetupMappings() {
    zoneIdsByBaseBuildingId_.clear();
    for (const auto* zone : GetBaseZoneDefinitions()) {
        // An id held by two templates ends up with the zone later in the list.
        for (const std::int32_t id : zone->GetBaseBuildingIds()) zoneIdsByBaseBuildingId_[id] = zone->zoneId;
    }
}

std::int32_t BaseZoneManager::FindZoneIdByBaseBuildingId(std::int32_t baseBuildingId) const {
    const auto it = zoneIdsByBaseBuildingId_.find(baseBuildingId);
    return it != zoneIdsByBaseBuildingId_.end() ? it->second : -1;
}

const DataObjects::BaseZoneDefinition* BaseZoneManager::FindBaseZoneDefinitionById(
    std::int32_t zoneId) const {
    const auto* zone = zoneManager_ ? zoneManager_->FindZoneDefinition(zoneId) : nullptr;
    // Casting null gives null, so an unknown id and a plain zone get the same answer.
    return dynamic_cast<const DataObjects::BaseZoneDefinition*>(zone);
}

DataObjects::BaseZoneData* BaseZoneManager::FindBaseZoneDataById(std::int32_t zoneId) const {
    auto* records = baseZoneDataCollection();
    return records != nullptr ? records->FindById(zoneId) : nullptr;
}

APIARY_REGISTER_COMPONENT(BaseZoneManager);

}  // namespace Modules::Game::BaseZone::Managers
