#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/basezone/dataobjects/BaseZoneData.h"
#include "game/basezone/dataobjects/BaseZoneDefinition.h"

namespace Modules::Game::GameState::Managers {
class GameStateManager;
}
namespace Modules::Game::Zone::Managers {
class ZoneManager;
}

namespace Modules::Game::BaseZone::Managers {

// The saved base zones ("basezones") and which zone each base building stands in. Must be created before
// the base-building manager, which fills the zones' building records.
class BaseZoneManager : public Framework::Services::ServiceBehaviour {
public:
    void Awake() override;

    // Adds a record, with no buildings yet, for every base zone that has none.
    void SetupBaseZoneData();
    // Maps every building id of every base zone's template to that zone.
    void SetupMappings();

    // The save store's live collection; null without a save store.
    DataObjects::BaseZoneDataCollection* baseZoneDataCollection() const;
    // -1 for an id that no base zone's template holds.
    std::int32_t FindZoneIdByBaseBuildingId(std::int32_t baseBuildingId) const;
    // The zone's definition when it is a base zone; null otherwise.
    const DataObjects::BaseZoneDefinition* FindBaseZoneDefinitionById(std::int32_t zoneId) const;
    DataObjects::BaseZoneData* FindBaseZoneDataById(std::int32_t zoneId) const;
    // Every base-zone definition of the zone list, in list order.
    std::vector<const DataObjects::BaseZoneDefinition*> GetBaseZoneDefinitions() const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
    Engine::Ref<Zone::Managers::ZoneManager> zoneManager_;
    std::unordered_map<std::int32_t, std::int32_t> zoneIdsByBaseBuildingId_;
};

}  // namespace Modules::Game::BaseZone::Managers
