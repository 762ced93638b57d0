#pragma once

// Shows a shipped worker zone in a world that has loaded the main scene, with N bees given to it as saved
// records first, so that they spawn around the hive and fly as in the game. Shared by the benchmarks that
// time a zone's frames.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "engine/core/World.h"
#include "engine/data/Scenes.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace Bench {

// False, with the reason given to the benchmark, when the scene or its services are missing. `prepare`
// runs once the scene's services are up, before the bees are given; false from it ends the run.
inline bool ShowShippedZone(benchmark::State& state, Engine::World& world, std::int32_t zoneId,
                            std::int32_t workerType, int workers, float frame,
                            const std::function<bool()>& prepare = {}) {
    if (!world.System<Engine::Scenes>().Load("main")) {
        state.SkipWithError("the main scene could not be loaded");
        return false;
    }
    world.StepFrames(2, frame);
    using Modules::Framework::Services::ServiceContainer;
    auto* zones = ServiceContainer::Get<Modules::Game::WorkerZone::Managers::WorkerZoneManager>();
    auto* modes = ServiceContainer::Get<Modules::Framework::GameModes::GameModeManager>();
    auto* data = zones != nullptr ? zones->FindWorkZoneDataById(zoneId) : nullptr;
    if (data == nullptr || modes == nullptr) {
        state.SkipWithError("the game's services are missing");
        return false;
    }
    if (prepare && !prepare()) {
        state.SkipWithError("the workload could not be set up");
        return false;
    }
    for (int i = 1; i <= workers; ++i) {
        Modules::Game::WorkerZone::DataObjects::WorkerData worker;
        worker.workerId = i;
        worker.zoneId = zoneId;
        worker.workerType = workerType;
        data->workers.Add(worker);
    }
    const Modules::Game::Zone::DataObjects::ShowZoneGameModeArgs args(zoneId);
    modes->SwitchTo("workerzone", &args);
    return true;
}

}  // namespace Bench
