#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/workerzone/dataobjects/WorkerZoneData.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/events/MonumentEvents.h"

namespace Modules::Game::Currency::Managers {
class CurrencyManager;
}
namespace Modules::Game::GameState::Managers {
class GameStateManager;
}
namespace Modules::Game::Zone::Managers {
class ZoneManager;
}

namespace Modules::Game::WorkerZone::Managers {

// Owns the saved worker-zone records and knows which zone every building id belongs to. It wakes after
// the save store and the zone manager and before every other worker-zone manager, which read the records
// it creates.
class WorkerZoneManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::Event<Events::MoodChangeEvent> onMoodChange;

    void Awake() override;

    // The zone manager's worker zones, in its list order. Made afresh at every call rather than kept, so that
    // no list of definition pointers outlives the definitions it was made from.
    std::vector<const DataObjects::WorkerZoneDefinition*> GetWorkerZoneDefinitions() const;

    // The zone whose template holds that building, or -1.
    std::int32_t FindZoneIdByBaseId(std::int32_t baseId) const;
    std::int32_t FindZoneIdByGeneratorId(std::int32_t generatorId) const;
    std::int32_t FindZoneIdByMonumentId(std::int32_t monumentId) const;
    std::int32_t FindZoneIdByStorageId(std::int32_t storageId) const;

    // Nothing for a base zone, an unknown zone or -1.
    const DataObjects::WorkerZoneDefinition* FindWorkZoneDefinitionById(std::int32_t zoneId) const;
    const DataObjects::WorkerZoneDefinition* FindWorkZoneDefinitionByBaseId(std::int32_t baseId) const;
    const DataObjects::WorkerZoneDefinition* FindWorkZoneDefinitionByGeneratorId(
        std::int32_t generatorId) const;
    const DataObjects::WorkerZoneDefinition* FindWorkZoneDefinitionByMonumentId(
        std::int32_t monumentId) const;
    const DataObjects::WorkerZoneDefinition* FindWorkZoneDefinitionByStorageId(std::int32_t storageId) const;

    DataObjects::WorkerZoneData* FindWorkZoneDataById(std::int32_t zoneId) const;

    // Stores the zone's mood total and announces it; nothing for a zone without a record.
    void SetMood(std::int32_t zoneId, double mood);
    // The zone's mood total, 0 without a record.
    double GetMood(std::int32_t zoneId) const;

    // The save store's live records; null without a save store.
    DataObjects::WorkerZoneDataCollection* workerZoneDataCollection() const;

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    using IdMap = std::unordered_map<std::int32_t, std::int32_t>;

    // Content errors for authored values the zones cannot use.
    void CheckWorkerZoneDefinitions() const;
    void SetupWorkerZoneData();
    void SetupIdMaps();
    static std::int32_t FindZoneId(const IdMap& map, std::int32_t id);

    Engine::Ref<Currency::Managers::CurrencyManager> currencyManager_;
    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
    Engine::Ref<Zone::Managers::ZoneManager> zoneManager_;
    // Rebuilt on every start from the zone templates, never saved.
    IdMap mapBaseIdZoneId;
    IdMap mapGeneratorIdZoneId;
    IdMap mapMonumentIdZoneId;
    IdMap mapStorageIdZoneId;
};

}  // namespace Modules::Game::WorkerZone::Managers
