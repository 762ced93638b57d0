#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/dataobjects/MissionData.h"
#include "game/missions/dataobjects/MissionDefinition.h"

namespace Modules::Game::Missions::Managers {
class MissionManager;
}

namespace Modules::Game::Missions::Components::Handlers {

// Counts one kind of global mission: made by the mission manager on an object of its own below the
// manager's, it subscribes to the simulation when it wakes and adds one step to its kind's running mission
// on each event, whatever zone it came from. The base counts nothing.
class MissionHandler : public Engine::Component {
public:
    virtual void Init(std::int32_t missionType, Managers::MissionManager* missionManager);
    // A new mission of `definition`'s kind, drawn now, valid for a day.
    virtual DataObjects::MissionData GenerateMission(
        const DataObjects::Missions::MissionDefinition& definition, std::int32_t nextMissionId);
    virtual bool CanCollectMission(const DataObjects::MissionData* missionData) const;
    virtual bool CollectMission(const DataObjects::MissionData* missionData);

    // One step for this kind's mission, when there is one.
    void Count();

    std::int32_t missionType() const { return missionType_; }
    // Looked up by kind on every use: a load may replace the definitions' owner, never their kinds.
    const DataObjects::Missions::MissionDefinition* missionDefinition() const;

protected:
    std::int32_t missionType_ = 0;
    Engine::Ref<Managers::MissionManager> missionManager_;
};

}  // namespace Modules::Game::Missions::Components::Handlers
