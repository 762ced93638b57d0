/*
 * Subscribes once, in Awake, to the queen, worker, zone, tutorial and video managers and raises
 * this class's own events in answer. Queen and worker handlers ask their manager for the current
 * number, an unlock passes its zone id straight on, and a video first raises the saved counter. A
 * manager missing at Awake is skipped without affecting the others.
 */
#include "game/analytics/managers/TrackingManager.h"

#include "engine/data/ComponentRegistry.h"
#include "framework/advertisement/RewardedVideoManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/gamestate/GameStateManager.h"
#include "game/tutorial/managers/TutorialManager.h"
#include "game/workerzone/managers/QueenManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::Analytics::Managers {

using Framework::Services::ServiceContainer;

void TrackingManager::Awake() {
    gameState_ = ServiceContainer::Get<GameState::Managers::GameStateManager>();
    queens_ = ServiceContainer::Get<WorkerZone::Managers::QueenManager>();
    workers_ = ServiceContainer::Get<WorkerZone::Managers::WorkerManager>();
    if (auto* queens = queens_.Get()) {
        queens->onQueenLevelUp.Add(
            [this](const WorkerZone::Events::QueenLevelUpEvent& e) {
                // Fetched again through the reference and checked, not captured as a raw pointer
                // that might outlive the manager. The event brings only the queen's id, so an id
                // without data raises nothing.
                auto* q = queens_.Get();
                if (const auto* queen = q != nullptr ? q->FindQueenDataById(e.queenId) : nullptr)
                    onTrackQueenLevelUp.Raise(queen->level);
            },
            this);
    }
    if (auto* workers = workers_.Get()) {
        workers->onBuildWorker.Add(
            [this](const WorkerZone::Events::BuildWorkerEvent&) {
                // With two workers in zone 2, a build in zone 3 raises 2 again.
                if (auto* w = workers_.Get())
                    onTrackBuildWorker.Raise(w->GetNumWorkers(kFirstWorkerZoneId));
            },
            this);
    }
    if (auto* zones = ServiceContainer::Get<Zone::Managers::ZoneManager>())
        zones->onUnlockZone.Add(
            [this](const Zone::Events::UnlockZoneEvent& e) { onTrackUnlockZone.Raise(e.zoneId); }, this);
    if (auto* tutorial = ServiceContainer::Get<Tutorial::Managers::TutorialManager>())
        tutorial->onTutorialComplete.Add([this] { onTrackTutorialComplete.Raise(); }, this);
    // Every granted video reward, whatever its placement.
    if (auto* videos = ServiceContainer::Get<Framework::Advertisement::RewardedVideoManager>())
        videos->onVideoRewarded.Add([this](const std::string& key) { OnVideoRewarded(key); }, this);
}

DataObjects::TrackingData* TrackingManager::trackingData() const {
    auto* gameState = gameState_.Get();
    return gameState != nullptr ? &gameState->trackingData() : nullptr;
}

void TrackingManager::OnVideoRewarded(const std::string& /*placementKey*/) {
    auto* data = trackingData();
    if (data == nullptr)
        return;
    // Counted in the saved record before the raise, so the first video reports 1. Without a record
    // the reward is neither counted nor raised.
    data->numVideosWatched += 1;
    onTrackVideoWatched.Raise(data->numVideosWatched);
}

void TrackingManager::OnTutorialSkip() {
    onTrackTutorialComplete.Raise();
}

APIARY_REGISTER_COMPONENT(TrackingManager);

}  // namespace Modules::Game::Analytics::Managers
