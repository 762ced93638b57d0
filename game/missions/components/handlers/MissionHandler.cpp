/*
 * Draws the numbers of a new mission, answers whether one can be collected, and turns one event
 * into one step of progress. The handler keeps just its kind and a reference to the manager; the
 * mission records stay with the manager and are looked up by kind each time. Init has to run
 * before Count can find anything.
 */
#include "game/missions/components/handlers/MissionHandler.h"

#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/utilities/UnixTime.h"
#include "game/common/UnixSeconds.h"
#include "game/missions/managers/MissionManager.h"

namespace Modules::Game::Missions::Components::Handlers {

using DataObjects::MissionData;
using DataObjects::Missions::MissionDefinition;

void MissionHandler::Init(std::int32_t missionType, Managers::MissionManager* missionManager) {
    missionType_ = missionType;
    missionManager_ = Engine::Ref<Managers::MissionManager>(missionManager);
}

const MissionDefinition* MissionHandler::missionDefinition() const {
    const auto* missions = missionManager_.Get();
    return missions != nullptr ? missions->FindMissionDefinition(missionType_) : nullptr;
}

MissionData MissionHandler::GenerateMission(const MissionDefinition& definition, std::int32_t nextMissionId) {
    MissionData data;
    data.missionId = nextMissionId;
    data.missionType = definition.missionType;
    data.amount = 0;
    data.collected = false;
    Engine::Random& random = Engine::Random::Shared();
    // The upper bound is left out: with the definition's defaults the target falls in 1 to 9 and
    // the reward in 10 to 19. Both are fixed here, so later changes to the ranges don't touch a
    // running mission.
    data.amountRequired = random.Range(definition.amountRequiredMin, definition.amountRequiredMax);
    data.reward = random.Range(definition.rewardMin, definition.rewardMax);
    data.timeStart = Framework::Utilities::UnixTime::now();
    data.timeEnd = Common::UnixTimeAfter(data.timeStart, Managers::MissionManager::kValiditySeconds);
    return data;
}

// Looks at progress alone; the manager refuses missions that were collected before.
bool MissionHandler::CanCollectMission(const MissionData* missionData) const {
    return missionData != nullptr && missionData->amount >= missionData->amountRequired;
}

// Changes nothing itself: true tells the manager to mark the mission collected and raise the
// events.
bool MissionHandler::CollectMission(const MissionData* missionData) {
    return CanCollectMission(missionData);
}

void MissionHandler::Count() {
    auto* missions = missionManager_.Get();
    if (missions == nullptr)
        return;
    // With no mission of this kind running, the event is dropped and isn't saved up for a later
    // one.
    if (MissionData* data = missions->FindMissionDataByMissionType(missionType_))
        missions->AccumulateMission(data, 1);
}

APIARY_REGISTER_COMPONENT(MissionHandler);

}  // namespace Modules::Game::Missions::Components::Handlers
