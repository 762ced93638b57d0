/*
 * Joins two sources by zone id: definitions, which are content, and saved records, which belong to
 * the game state. Queries for an unknown id answer null or false instead of failing.
 */
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/zone/dataobjects/ZoneData.h"
#include "game/zone/dataobjects/ZoneDefinition.h"
#include "game/zone/events/UnlockZoneEvent.h"

namespace Modules::Game::GameState::Managers {
class GameStateManager;
}
namespace Modules::Game::Resources::Managers {
class ResourceManager;
}

namespace Modules::Game::Zone::Managers {

// Which zones are unlocked (the "zones" document), and unlocking them for resources.
class ZoneManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::ZoneDefinitions> zoneDefinitions;
    // Raised once per successful unlock, after the price is paid; zones that start unlocked do not
    // raise it.
    Engine::Event<Events::UnlockZoneEvent> onUnlockZone;

    void Awake() override;

    void SetupZoneData();
    const DataObjects::ZoneDefinition* FindZoneDefinition(std::int32_t zoneId) const;
    // Gives a mutable record, or null when there is no game state or no record for the id.
    DataObjects::ZoneData* FindZoneDataById(std::int32_t zoneId) const;
    bool IsZoneUnlocked(std::int32_t zoneId) const;
    bool CanUnlockZone(std::int32_t zoneId) const;
    // A refusal is silent, so callers learn the outcome from IsZoneUnlocked or onUnlockZone.
    void UnlockZone(std::int32_t zoneId);

    DataObjects::ZoneDataCollection* zoneDataCollection() const;

    template <class V>
    void Visit(V& v) {
        // The base class visits its own values first; the two manager references are left out
        // because Awake looks them up.
        ServiceBehaviour::Visit(v);
        v("zoneDefinitions", zoneDefinitions);
    }

private:
    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
    Engine::Ref<Resources::Managers::ResourceManager> resources_;
};

}  // namespace Modules::Game::Zone::Managers
