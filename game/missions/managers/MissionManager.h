#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/legal/PlayGate.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/currency/dataobjects/CurrencyAmount.h"
#include "game/missions/dataobjects/MissionData.h"
#include "game/missions/dataobjects/MissionDefinition.h"
#include "game/missions/events/MissionEvents.h"

namespace Modules::Game::GameState::Managers {
class GameStateManager;
}
namespace Modules::Game::Missions::Components::Handlers {
class MissionHandler;
}

namespace Modules::Game::Missions::Managers {

// The timed global missions: a batch of `numMissions` drawn from the kinds not in use, each valid for a day
// on the Unix clock, counted by one handler per kind over the events of every worker zone, and collected by
// the player. The reward is only announced with onMissionCollect: whoever shows the mission pays it.
class MissionManager : public Framework::Services::ServiceBehaviour {
public:
    static constexpr std::int32_t kValiditySeconds = 86400;

    Engine::AssetRef<DataObjects::Missions::MissionDefinitions> missionDefinitions;
    std::int32_t numMissions = 5;
    // The handler of each kind, by mission type; they live on objects below the manager's.
    std::map<std::int32_t, Engine::Ref<Components::Handlers::MissionHandler>> missionHandlers;

    Engine::Event<Events::MissionChangeEvent> onMissionChange;
    Engine::Event<Events::MissionCollectEvent> onMissionCollect;
    Engine::Event<Events::MissionCompleteEvent> onMissionComplete;

    void Awake() override;
    // Every service exists and the save is loaded by now: handlers, then the expired out, then a new batch.
    void Start() override;

    // The saved collection, looked up afresh (a load or the console may replace the document); null without
    // the save store.
    DataObjects::MissionDataCollection* missionDataCollection() const;
    std::vector<DataObjects::MissionData*> CurrentMissions() const;
    std::int32_t numMissionsCollectable() const { return GetNumMissionsCollectable(); }
    std::int32_t numMissionsPending() const { return GetNumMissionsPending(); }

    DataObjects::MissionData* FindMissionData(std::int32_t missionId) const;
    DataObjects::MissionData* FindMissionDataByMissionType(std::int32_t missionType) const;
    const DataObjects::Missions::MissionDefinition* FindMissionDefinition(std::int32_t missionType) const;
    // (reward currency of the kind, the record's reward); (0, 0) without record or definition.
    Currency::DataObjects::CurrencyAmount GetMissionReward(std::int32_t missionId) const;
    // Complete and not collected.
    std::int32_t GetNumMissionsCollectable() const;
    // Neither complete nor collected.
    std::int32_t GetNumMissionsPending() const;

    bool CanCollectMission(std::int32_t missionId) const;
    // Marks the mission collected and announces its reward; an incomplete, collected or unknown one does
    // nothing.
    void CollectMission(std::int32_t missionId);
    // Adds progress, held to [0, amountRequired]; a complete mission takes no more.
    void AccumulateMission(DataObjects::MissionData* missionData, std::int32_t amount = 1);

    void SetupHandlers();
    // Drops every mission whose `timeEnd` has passed, in whatever state: it is valid during its last second.
    void ClearExpiredMissions();
    // Draws a batch from the kinds not in use unless `numMissions` missions are there.
    void GenerateMissions();
    std::vector<std::int32_t> GetUnusedMissionTypes() const;
    void UpdateMissions();

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("missionDefinitions", missionDefinitions);
        v("numMissions", numMissions);
    }

private:
    // Nothing of the game runs before the player accepted the legal documents.
    Framework::Legal::PlayGate playGate_;
    Components::Handlers::MissionHandler* FindHandler(std::int32_t missionType) const;

    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
};

}  // namespace Modules::Game::Missions::Managers
