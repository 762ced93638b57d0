/*
 * Connects each mission kind to the simulation events that advance it. On Awake a handler finds
 * its worker zone manager in the service container and subscribes to that manager's events; when
 * one fires, Count passes a single step to the mission manager. The event's contents are ignored,
 * so every event weighs the same.
 */
#include "game/missions/components/handlers/MissionHandlers.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "framework/services/ServiceContainer.h"
#include "game/missions/managers/MissionManager.h"
#include "game/workerzone/managers/BaseManager.h"
#include "game/workerzone/managers/BoosterManager.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/StorageManager.h"
#include "game/workerzone/managers/WorkerManager.h"

namespace Modules::Game::Missions::Components::Handlers {

namespace Zone = WorkerZone::Managers;

namespace {

// Counts one step of `handler`'s kind on every event of `list` of the manager found in the container; the
// subscription ends with the handler.
template <class Manager, class Event>
void CountOn(MissionHandler& handler, Engine::Event<Event> Manager::*list) {
    // Looked up once, at Awake: a manager that isn't in the container by then is not subscribed
    // to, and there is no later retry. The lambda holds the handler by reference, so the
    // subscription must not outlive it; passing the handler as owner ties the two together. The
    // kind is read when the event fires, so Awake may come before Init.
    if (Manager* manager = Framework::Services::ServiceContainer::Get<Manager>())
        (manager->*list).Add([&handler](const Event&) { handler.Count(); }, &handler);
}

}  // namespace

void BuildGeneratorsMissionHandler::Awake() {
    // Both lists feed the same mission: one unlock followed by two upgrades makes three steps.
    CountOn(*this, &Zone::GeneratorManager::onUnlockGenerator);
    CountOn(*this, &Zone::GeneratorManager::onUpgradeGenerator);
}

void BuildStoragesMissionHandler::Awake() {
    CountOn(*this, &Zone::StorageManager::onUnlockStorage);
    CountOn(*this, &Zone::StorageManager::onUpgradeStorage);
}

void BuildWorkersMissionHandler::Awake() {
    Engine::Log::Info("AWAKE BUILD WORKER HANDLER");
    if (auto* workers = Framework::Services::ServiceContainer::Get<Zone::WorkerManager>())
        workers->onBuildWorker.Add(
            [this](const WorkerZone::Events::BuildWorkerEvent&) {
                // Logged before the step is counted, so the line shows the old amount: a mission
                // at 2 logs 2 and then moves to 3. Without a running mission nothing is logged
                // here and Count does nothing.
                auto* missions = missionManager_.Get();
                auto* data =
                    missions != nullptr ? missions->FindMissionDataByMissionType(missionType_) : nullptr;
                if (data != nullptr)
                    Engine::Log::Info("{0}", Engine::ToJson(*data).dump());
                Count();
            },
            this);
}

void UpgradeBaseMissionHandler::Awake() {
    CountOn(*this, &Zone::BaseManager::onUpgradeBase);
}

void UpgradeQueenMissionHandler::Awake() {
    CountOn(*this, &Zone::QueenManager::onQueenLevelUp);
}

void EmptyBoosterMissionHandler::Awake() {
    CountOn(*this, &Zone::BoosterManager::onBoosterEmpty);
}

void CollectResourcesMissionHandler::Awake() {
    CountOn(*this, &Zone::ResourceManager::onCollectResource);
}

// The mission manager creates handlers by the names that the definitions return from
// missionHandlerType, so a renamed class needs its definition's string changed as well.
APIARY_REGISTER_COMPONENT(BuildGeneratorsMissionHandler);
APIARY_REGISTER_COMPONENT(BuildStoragesMissionHandler);
APIARY_REGISTER_COMPONENT(BuildWorkersMissionHandler);
APIARY_REGISTER_COMPONENT(UpgradeBaseMissionHandler);
APIARY_REGISTER_COMPONENT(UpgradeQueenMissionHandler);
APIARY_REGISTER_COMPONENT(EmptyBoosterMissionHandler);
APIARY_REGISTER_COMPONENT(CollectResourcesMissionHandler);

}  // namespace Modules::Game::Missions::Components::Handlers
