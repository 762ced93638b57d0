// What one frame of a shown worker zone costs as it grows: the game's main scene over the shipped content,
// zone 2 with its generators replaced by 50 unlocked ones on a grid, and N bees given to the zone as saved
// records before it is shown, so that they all spawn around the hive and fly as in the game.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/ShippedZone.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "engine/data/Scenes.h"
#include "engine/data/Template.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"
#include "game/workerzone/managers/ResourceManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGenerators = 50;
constexpr std::int32_t kZone = 2;
constexpr std::int32_t kWorkerType = 2;

// Zone 2's template with 50 level-1 generators of its three types on a grid of 5, none closer than 8 to
// the hive (a bee must not appear inside one), registered under the zone's own template name.
bool AddScaledZone() {
    const auto text = Engine::Assets::ReadAsset("templates", "zones/zone2", ".json");
    if (!text)
        return false;
    Engine::Json zone = Engine::Json::parse(*text);
    Engine::Json generators = Engine::Json::array();
    const int types[] = {211, 212, 213};
    int n = 0;
    for (int row = 0; row < 8 && n < kGenerators; ++row) {
        for (int col = 0; col < 8 && n < kGenerators; ++col) {
            const float x = -17.5f + 5.0f * static_cast<float>(col);
            const float y = -17.5f + 5.0f * static_cast<float>(row);
            if (std::hypot(x, y) < 8)
                continue;
            generators.push_back({{"name", "Generator" + std::to_string(n + 1)},
                                  {"position", {x, y}},
                                  {"components",
                                   {{{"type", "GeneratorComponent"},
                                     {"generatorId", 2101 + n},
                                     {"generatorType", types[n % 3]},
                                     {"initialLevel", 1}},
                                    {{"type", "CircleCollider2D"}, {"radius", 1.5}}}}});
            ++n;
        }
    }
    for (auto& child : zone["children"]) {
        if (child["name"] == "Generators")
            child["children"] = generators;
    }
    Engine::ContentReport report;
    auto tmpl = Engine::Template::FromJson(zone, "zones/zone2", "bench:zones/zone2", report);
    if (tmpl == nullptr)
        return false;
    Engine::Assets::AddTemplate(std::move(tmpl));
    return n == kGenerators;
}

void BM_ZoneFrame(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    Engine::LogCapture quiet;
    Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
    Engine::Assets::Clear();
    if (!AddScaledZone()) {
        state.SkipWithError("zone 2's template could not be scaled up");
        return;
    }
    Engine::MemoryPreferenceStore store;
    Engine::PreferenceStore::SetCurrent(&store);
    {
        auto world = std::make_unique<Engine::World>();
        world->System<Engine::PointerDispatcher>();
        if (!Bench::ShowShippedZone(state, *world, kZone, kWorkerType, workers, kFrame))
            return;
        // Past the spawn and the first rests, into trips, bites and deliveries.
        world->StepSeconds(5, kFrame);
        for (auto _ : state) {
            world->Step(kFrame);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * workers);
        state.counters["workers"] = workers;
    }
    Engine::PreferenceStore::SetCurrent(nullptr);
    Engine::Assets::Clear();
}
BENCHMARK(BM_ZoneFrame)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

// What filling a zone with field resources costs as its limit grows: zone 2 of the shipped game emptied
// and refilled to N pickups in one check. Each pickup is placed among the spawn points nearest, on
// average, to those already lying, so the cost per pickup must not grow with the pickups lying.
void BM_FieldResourceFill(benchmark::State& state) {
    const int limit = static_cast<int>(state.range(0));
    Engine::LogCapture quiet;
    Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
    Engine::Assets::Clear();
    Engine::MemoryPreferenceStore store;
    Engine::PreferenceStore::SetCurrent(&store);
    {
        auto world = std::make_unique<Engine::World>();
        if (!world->System<Engine::Scenes>().Load("main")) {
            state.SkipWithError("the main scene could not be loaded");
            return;
        }
        world->StepFrames(2, kFrame);
        using Modules::Framework::Services::ServiceContainer;
        namespace Managers = Modules::Game::WorkerZone::Managers;
        auto* zones = ServiceContainer::Get<Managers::WorkerZoneManager>();
        auto* pickups = ServiceContainer::Get<Managers::ResourceManager>();
        auto* data = zones != nullptr ? zones->FindWorkZoneDataById(kZone) : nullptr;
        const auto* definition = zones != nullptr ? zones->FindWorkZoneDefinitionById(kZone) : nullptr;
        if (data == nullptr || pickups == nullptr || definition == nullptr) {
            state.SkipWithError("the game's services are missing");
            return;
        }
        // The loaded definition is the benchmark's own copy of the content; only its limit changes.
        const_cast<Modules::Game::WorkerZone::DataObjects::WorkerZoneDefinition*>(definition)->resourceLimit =
            limit;
        for (auto _ : state) {
            state.PauseTiming();
            data->resources = {};
            state.ResumeTiming();
            pickups->SpawnResources();
            benchmark::DoNotOptimize(data->resources.Count());
        }
        state.SetItemsProcessed(state.iterations() * limit);
    }
    Engine::PreferenceStore::SetCurrent(nullptr);
    Engine::Assets::Clear();
}
BENCHMARK(BM_FieldResourceFill)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
