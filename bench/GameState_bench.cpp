/*
 * Times GameStateManager::Save on a large filled state, against a store in memory and against an
 * SQLite file, so the gap between the two shows what the database and the disk add. Each benchmark
 * makes its own store and hands it to RunSave, which sets it as the current store, creates the
 * manager in a world, fills it with FillLargeState and then saves in the timed loop. The state
 * does not change between iterations, so each one saves the same data.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/gamestate/GameStateManager.h"

namespace {

using Modules::Game::GameState::Managers::GameStateManager;
namespace WorkerZone = Modules::Game::WorkerZone::DataObjects;

// A late-game save: 10 worker zones of 50 buildings each, 100 workers, 20 global missions, and the small
// documents filled as a long-time player has them.
void FillLargeState(GameStateManager& m) {
    constexpr int kZones = 10;
    constexpr std::int32_t kNow = 1700000000;
    for (int z = 0; z < kZones; ++z) {
        WorkerZone::WorkerZoneData zone;
        zone.zoneId = z + 2;
        zone.moodTotal = 250.5 + z;
        // Keeps building ids apart by giving each zone a block of 1000: z = 0 has base 1000,
        // generators 1100 to 1124, storages 1200 to 1219 and monuments 1300 to 1303, and z = 1
        // starts at 2000.
        const int firstId = (z + 1) * 1000;
        zone.bases.Add({firstId, 1, 12});
        for (int g = 0; g < 25; ++g) zone.generators.Add({firstId + 100 + g, g % 5, 10 + g, 1234.5678 * g});
        for (int s = 0; s < 20; ++s) zone.storages.Add({firstId + 200 + s, 0, s % 3, 8, 98765.4321 * s});
        for (int n = 0; n < 4; ++n) zone.monuments.Add({firstId + 300 + n, n, 3});
        for (int w = 0; w < 10; ++w) zone.workers.Add({w + 1, 0, 1, 17.25 * w});
        zone.resources.timeNextSpawn = kNow + 60;
        for (int r = 0; r < 5; ++r) zone.resources.Add({r + 1, 102 + z, {12.5f * r, -3.75f * r}});
        zone.missions.Add({z * 10 + 3, 4, 10});
        // Must match the id of the mission added just above.
        zone.missions.currentZoneMissionId = z * 10 + 3;
        zone.queenData = WorkerZone::QueenData{zone.zoneId, 1, 15, 123456.789};
        zone.boosterData = WorkerZone::BoosterData{2, kNow + 3600};
        m.workerZoneDataCollection().Add(zone);
        m.zoneDataCollection().Add({zone.zoneId, true});
        m.currencyQuantityCollection().Add({102 + z, 1.23456789e15 * (z + 1)});
        m.idleIncomeData().zoneIdleIncomeDataCollection.Add({zone.zoneId, {102 + z, 5432.1}, {102 + z, 0}});
    }
    for (int i = 0; i < 20; ++i) {
        m.missionDataCollection().Add({i + 1, i, kNow, kNow + 86400, i % 7, 10, 5000.0 * i, i % 3 == 0});
    }
    // The highest id handed out by the loop, where i + 1 ends at 20.
    m.missionDataCollection().missionIdAutoIncrement = 20;
    Modules::Game::BaseZone::DataObjects::BaseZoneData base{1, {}};
    for (int b = 0; b < 6; ++b) base.baseBuildings.Add({100 + b, b, 5, 2, kNow, kNow + 900});
    m.baseZoneDataCollection().Add(base);
    for (int r = 0; r < 30; ++r) m.researchDataCollection().Add({500 + r, 1});
    for (int r = 0; r < 4; ++r) m.resourceQuantityCollection().Add({r + 1, 25 * r});
    m.explorationBeeDataCollection().Add({1, 1, 5, 1, kNow, kNow + 7200, {{1, 3}, {2, 1}}});
    for (int t = 0; t < 12; ++t) m.tutorialDataCollection().Add({"tutorial_step_" + std::to_string(t), true});
    m.trackingData().numVideosWatched = 42;
}

// The store under test becomes the game's store; the save store wakes (loading nothing) and is filled.
template <class Store>
void RunSave(benchmark::State& state, Store& store) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::PreferenceStore::SetCurrent(&store);
    Engine::World world;
    GameStateManager& m = world.CreateObject("GameState").AddComponent<GameStateManager>();
    FillLargeState(m);
    std::size_t bytes = 0;
    // Sums the JSON size once before the timed loop, so measuring it adds nothing to the save
    // times.
    m.ForEachDocument([&](const char*, const auto& record) { bytes += Engine::ToJsonText(record).size(); });
    for (auto _ : state) {
        if (!m.Save())
            state.SkipWithError("save failed");
    }
    state.counters["documentBytes"] = static_cast<double>(bytes);
    // The store belongs to the caller and dies after this returns, so the global pointer must be
    // cleared first. The world is destroyed later than this line, with no current store set.
    Engine::PreferenceStore::SetCurrent(nullptr);
    Engine::Log::SetConsoleEnabled(true);
}

void BM_GameStateSaveMemoryStore(benchmark::State& state) {
    Engine::MemoryPreferenceStore store;
    RunSave(state, store);
}
BENCHMARK(BM_GameStateSaveMemoryStore)->Unit(benchmark::kMillisecond);

// A real file: each save is one SQLite transaction with a full sync to the disk.
void BM_GameStateSaveSqliteStore(benchmark::State& state) {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string;
    // afterwards it holds the real folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "apiary-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        // The inner scope destroys the store before its folder is removed.
        Engine::SqlitePreferenceStore store(folder / "prefs.sqlite");
        RunSave(state, store);
    }
    std::error_code ec;
    // With the error code overload, a failed removal is ignored instead of throwing.
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_GameStateSaveSqliteStore)->Unit(benchmark::kMillisecond);

}  // namespace
