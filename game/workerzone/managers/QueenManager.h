#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "game/workerzone/dataobjects/QueenData.h"
#include "game/workerzone/dataobjects/QueenDefinition.h"
#include "game/workerzone/events/QueenEvents.h"

namespace Modules::Game::WorkerZone::Managers {

class WorkerZoneManager;

// The queen of every worker zone: the zone's progress meter. Purchases in the zone add experience through
// AddExperience; levelling up is the player's choice and is never automatic. The reward of a level is only
// announced here: whoever listens to onQueenLevelUp (the level-up popup) credits it. A queen's id is its
// zone's id.
class QueenManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::AssetRef<DataObjects::QueenDefinitions> queenDefinitions;

    Engine::Event<Events::QueenChangeEvent> onQueenChange;
    Engine::Event<Events::QueenLevelUpEvent> onQueenLevelUp;

    // Wakes after the worker-zone manager: gives every worker zone without a queen a new one at level 0.
    void Awake() override;

    // The zone's queen, or nothing when the zone has no record (or its record no queen).
    DataObjects::QueenData* FindQueenDataById(std::int32_t queenId) const;
    const DataObjects::QueenDefinition* FindQueenDefinition(std::int32_t queenType) const;
    // 0 without a record or a queen.
    std::int32_t GetQueenLevel(std::int32_t queenId) const;

    // Adds experience up to the definition's cap and announces the change, also when the cap kept the value
    // where it was. Nothing without a queen or her definition.
    void AddExperience(std::int32_t queenId, double experience);

    // The queen is below her top level and has the total experience that the next level needs.
    bool CanLevelUpQueen(std::int32_t queenId) const;
    // One level up; raises onQueenChange, then onQueenLevelUp with the reward of the new level.
    void LevelUpQueen(std::int32_t queenId);

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
        v("queenDefinitions", queenDefinitions);
    }

private:
    void SetupQueenData();

    Engine::Ref<WorkerZoneManager> workerZoneManager_;
};

}  // namespace Modules::Game::WorkerZone::Managers
