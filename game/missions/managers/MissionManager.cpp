/*
 * Runs the global missions from draw to collection. Once the play gate opens, it creates a handler
 * for the mission kinds, drops expired missions and draws new ones. Handlers then report progress
 * through AccumulateMission, and CollectMission closes a finished mission and announces its
 * reward. The records live in the game state and are fetched from it on each call, while the
 * handlers are kept here by kind.
 */
#include "game/missions/managers/MissionManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/ListHelper.h"
#include "framework/utilities/UnixTime.h"
#include "game/common/UnixSeconds.h"
#include "game/gamestate/GameStateManager.h"
#include "game/missions/components/handlers/MissionHandler.h"

namespace Modules::Game::Missions::Managers {

using Components::Handlers::MissionHandler;
using Currency::DataObjects::CurrencyAmount;
using DataObjects::MissionData;
using DataObjects::MissionDataCollection;
using DataObjects::Missions::MissionDefinition;

void MissionManager::Awake() {
    gameState_ = Framework::Services::ServiceContainer::Get<GameState::Managers::GameStateManager>();
}

void MissionManager::Start() {
    // The order matters: GenerateMissions skips kinds without a handler, so handlers come first,
    // and clearing before drawing frees the kinds of expired missions for the new draw.
    playGate_.WhenOpen(*this, [this] {
        SetupHandlers();
        ClearExpiredMissions();
        GenerateMissions();
    });
}

MissionDataCollection* MissionManager::missionDataCollection() const {
    auto* state = gameState_.Get();
    return state != nullptr ? &state->missionDataCollection() : nullptr;
}

// The pointers lead into the saved collection itself, so writes through them change the game
// state, and a pointer is dead once its record is removed. Without a game state the list is empty.
std::vector<MissionData*> MissionManager::CurrentMissions() const {
    std::vector<MissionData*> all;
    if (auto* missions = missionDataCollection())
        for (auto& record : *missions) all.push_back(&record);
    return all;
}

MissionData* MissionManager::FindMissionData(std::int32_t missionId) const {
    auto* missions = missionDataCollection();
    return missions != nullptr ? missions->FindById(missionId) : nullptr;
}

MissionData* MissionManager::FindMissionDataByMissionType(std::int32_t missionType) const {
    auto* missions = missionDataCollection();
    return missions != nullptr ? missions->FindByType(missionType) : nullptr;
}

const MissionDefinition* MissionManager::FindMissionDefinition(std::int32_t missionType) const {
    const auto* definitions = missionDefinitions.Get();
    return definitions != nullptr ? definitions->FindByType(missionType) : nullptr;
}

// The amount is the one drawn with the mission, while the currency comes from the present
// definition. An unknown mission, or one whose kind has no definition, gives currency 0 and amount
// 0.
CurrencyAmount MissionManager::GetMissionReward(std::int32_t missionId) const {
    const MissionData* data = FindMissionData(missionId);
    const MissionDefinition* definition =
        data != nullptr ? FindMissionDefinition(data->missionType) : nullptr;
    if (definition == nullptr)
        return {0, 0.0};
    return {definition->currencyIdReward, data->reward};
}

std::int32_t MissionManager::GetNumMissionsCollectable() const {
    const auto all = CurrentMissions();
    return static_cast<std::int32_t>(std::count_if(all.begin(), all.end(), [](const MissionData* m) {
        return !m->collected && m->amount >= m->amountRequired;
    }));
}

std::int32_t MissionManager::GetNumMissionsPending() const {
    const auto all = CurrentMissions();
    return static_cast<std::int32_t>(std::count_if(all.begin(), all.end(), [](const MissionData* m) {
        return !m->collected && m->amount < m->amountRequired;
    }));
}

// Null covers both a kind that has no entry and an entry whose handler is gone.
MissionHandler* MissionManager::FindHandler(std::int32_t missionType) const {
    const auto it = missionHandlers.find(missionType);
    return it != missionHandlers.end() ? it->second.Get() : nullptr;
}

// The manager checks progress and the collected flag, then the handler has its say. A finished
// mission whose kind has no handler can't be collected.
bool MissionManager::CanCollectMission(std::int32_t missionId) const {
    const MissionData* data = FindMissionData(missionId);
    if (data == nullptr || data->amount < data->amountRequired || data->collected)
        return false;
    MissionHandler* handler = FindHandler(data->missionType);
    return handler != nullptr && handler->CanCollectMission(data);
}

void MissionManager::CollectMission(std::int32_t missionId) {
    MissionData* data = FindMissionData(missionId);
    if (data == nullptr || !CanCollectMission(missionId))
        return;
    MissionHandler* handler = FindHandler(data->missionType);
    if (handler == nullptr || !handler->CollectMission(data))
        return;
    // Set before the events go out, so a listener that tries to collect the same mission again is
    // refused. No currency is paid here; the reward travels in the event.
    data->collected = true;
    onMissionCollect.Raise(Events::MissionCollectEvent{missionId, GetMissionReward(missionId)});
    onMissionChange.Raise(Events::MissionChangeEvent{missionId});
}

// Finished missions are left alone, even by a negative step, so completion is raised once, on the
// step that reaches the target. At 4 of 5, a step of 3 gives 7 and is cut to 5, raising change and
// then complete; a step of -9 gives -5 and is raised to 0, with a change alone.
void MissionManager::AccumulateMission(MissionData* missionData, std::int32_t amount) {
    if (missionData == nullptr || missionData->amount >= missionData->amountRequired)
        return;
    // Worked out in 64 bits: a huge step must not wrap around below the target.
    const std::int64_t sum = static_cast<std::int64_t>(missionData->amount) + amount;
    missionData->amount =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, missionData->amountRequired));
    // Both values are taken before any event, because a listener may remove the record and leave
    // `missionData` dangling.
    const std::int32_t id = missionData->missionId;
    const bool complete = missionData->amount >= missionData->amountRequired;
    onMissionChange.Raise(Events::MissionChangeEvent{id});
    if (complete)
        onMissionComplete.Raise(Events::MissionCompleteEvent{id});
}

void MissionManager::SetupHandlers() {
    const auto* definitions = missionDefinitions.Get();
    if (definitions == nullptr)
        return;
    for (const auto& ref : *definitions) {
        const MissionDefinition* definition = ref.Get();
        if (definition == nullptr)
            continue;
        // The definition names its handler as text; an unregistered name costs that kind its
        // handler, and the loop goes on with the others.
        const Engine::ComponentType* type = Engine::ComponentRegistry::Find(definition->missionHandlerType());
        if (type == nullptr) {
            Engine::Log::Warning("No mission handler of type {0}", definition->missionHandlerType());
            continue;
        }
        Engine::GameObject& object =
            world().CreateObject("MissionHandler_" + definition->name, &gameObject());
        // The registry can create any component, so the cast makes sure this one is a mission
        // handler before it is used as one.
        auto* handler = dynamic_cast<MissionHandler*>(&object.AddComponent(type->create()));
        if (handler == nullptr)
            continue;
        handler->Init(definition->missionType, this);
        // A later definition of the same kind takes the kind over.
        if (MissionHandler* earlier = FindHandler(definition->missionType))
            world().Destroy(earlier->gameObject());
        missionHandlers[definition->missionType] = Engine::Ref<MissionHandler>(handler);
    }
}

void MissionManager::ClearExpiredMissions() {
    auto* missions = missionDataCollection();
    if (missions == nullptr)
        return;
    const std::int32_t now = Framework::Utilities::UnixTime::now();
    // A mission whose end is exactly now stays until the next second. Collected missions are
    // removed by the same test, so they hold their kind until they expire.
    missions->Remove([now](const MissionData& m) { return m.timeEnd < now; });
}

std::vector<std::int32_t> MissionManager::GetUnusedMissionTypes() const {
    std::vector<std::int32_t> unused;
    const auto* definitions = missionDefinitions.Get();
    if (definitions == nullptr)
        return unused;
    // Kinds with a mission present, collected or not, are left out, and a kind listed twice is
    // taken once. With definitions of kinds 1, 3, 3 and a mission of kind 1, the result is just 3.
    for (const auto& ref : *definitions) {
        const MissionDefinition* d = ref.Get();
        if (d != nullptr && FindMissionDataByMissionType(d->missionType) == nullptr &&
            std::find(unused.begin(), unused.end(), d->missionType) == unused.end())
            unused.push_back(d->missionType);
    }
    return unused;
}

void MissionManager::GenerateMissions() {
    auto* missions = missionDataCollection();
    if (missions == nullptr || missions->Count() >= numMissions)
        return;
    std::vector<std::int32_t> types = GetUnusedMissionTypes();
    // Shuffling and then cutting the list picks random kinds without repeats. With seven free
    // kinds and `numMissions` at 3, the first three after the shuffle are kept.
    Framework::Utilities::ListHelper::Shuffle(types);
    if (types.size() > static_cast<std::size_t>(std::max(numMissions, 0)))
        types.resize(static_cast<std::size_t>(std::max(numMissions, 0)));
    for (const std::int32_t type : types) {
        const MissionDefinition* definition = FindMissionDefinition(type);
        MissionHandler* handler = FindHandler(type);
        if (definition == nullptr || handler == nullptr)
            continue;
        // The id is taken after the checks above, so a skipped kind uses none up.
        missions->Add(handler->GenerateMission(*definition, missions->GetNextMissionId()));
    }
}

// The clean-up and draw of Start without the handler setup, so it can be repeated while the
// handlers stay in place.
void MissionManager::UpdateMissions() {
    ClearExpiredMissions();
    GenerateMissions();
}

APIARY_REGISTER_COMPONENT(MissionManager);

}  // namespace Modules::Game::Missions::Managers
