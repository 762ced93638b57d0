#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/services/ServiceBehaviour.h"

namespace Modules::Game::GameState::Managers {
class GameStateManager;
}
namespace Modules::Game::WorkerZone::Managers {
class QueenManager;
class WorkerManager;
}  // namespace Modules::Game::WorkerZone::Managers
namespace Modules::Game::Zone::Managers {
class ZoneManager;
}
namespace Modules::Game::Tutorial::Managers {
class TutorialManager;
}
namespace Modules::Game::Analytics::DataObjects {
struct TrackingData;
}

namespace Modules::Game::Analytics::Managers {

// Turns the game's own events into the few neutral ones the outside services hear, each with at most one
// number; the trackers bound to them decide what is sent where. It sits after the tutorial in the scene,
// so that every manager it listens to exists when it wakes.
class TrackingManager : public Framework::Services::ServiceBehaviour {
public:
    Engine::Event<std::int32_t> onTrackQueenLevelUp;  // the queen's new level
    Engine::Event<std::int32_t> onTrackBuildWorker;   // the workers of zone 2 after the build
    Engine::Event<std::int32_t> onTrackUnlockZone;    // the zone's id
    Engine::Event<std::int32_t> onTrackVideoWatched;  // the new number of videos watched
    Engine::Event<> onTrackTutorialComplete;

    // The first worker zone: its worker count is what a build reports, whatever zone built.
    static constexpr std::int32_t kFirstWorkerZoneId = 2;

    void Awake() override;

    // The saved record, or null without a save store. Looked up each time: a load can replace it.
    DataObjects::TrackingData* trackingData() const;

    // A rewarded video paid its reward (any placement): counted and saved with the game.
    void OnVideoRewarded(const std::string& placementKey);
    // A skipped tutorial counts as a completed one.
    void OnTutorialSkip();

    template <class V>
    void Visit(V& v) {
        ServiceBehaviour::Visit(v);
    }

private:
    Engine::Ref<GameState::Managers::GameStateManager> gameState_;
    Engine::Ref<WorkerZone::Managers::QueenManager> queens_;
    Engine::Ref<WorkerZone::Managers::WorkerManager> workers_;
};

}  // namespace Modules::Game::Analytics::Managers
