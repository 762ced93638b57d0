// What a frame of bees costs on one fixed zone, so that builds can be compared bee for bee: the game's main
// scene over the shipped content, zone 2 reduced to a hive of radius 1 at the origin and 50 generators of
// radius 0.5 (8 to a row, 4 apart, from y = 6) that start full at 100 and make 5 a second; bees of radius
// 0.25 fly at 10, carry 50 and take bites of 20. Each run warms up for 120 frames of 1/60 s and times
// 1200; besides the time per frame it reports the deliveries and the trips per simulated second and the
// honey delivered, so a faster build can be seen to do the same work.
//
// bench/callgrind-bees.sh counts the instructions of the timed frames only: they run inside
// StepTimedFrame, which the script hands to callgrind's --toggle-collect.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/ShippedZone.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "engine/data/Template.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/services/ServiceContainer.h"
#include "framework/utilities/ListHelper.h"
#include "game/workerzone/components/WorkerComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/dataobjects/GeneratorDefinition.h"
#include "game/workerzone/dataobjects/WorkerDefinition.h"
#include "game/workerzone/managers/GeneratorManager.h"
#include "game/workerzone/managers/WorkerManager.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

namespace {

namespace Managers = Modules::Game::WorkerZone::Managers;
namespace Components = Modules::Game::WorkerZone::Components;
using Modules::Framework::Services::ServiceContainer;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmupFrames = 120;
constexpr int kTimedFrames = 1200;
constexpr std::int32_t kZone = 2;
constexpr std::int32_t kWorkerType = 2;
constexpr std::int32_t kGeneratorType = 211;
constexpr int kGenerators = 50;
constexpr int kPerRow = 8;
constexpr float kSpacing = 4;
constexpr float kFirstRowY = 6;

constexpr double kGeneratorStart = 100;
constexpr double kGeneratorCapacity = 100;
constexpr double kGeneratorProduction = 5;
constexpr double kBeeBite = 20;
constexpr double kBeeCapacity = 50;
constexpr float kBeeSpeed = 10;

Engine::Json ReadShipped(const char* folder, const char* name) {
    const auto text = Engine::Assets::ReadAsset(folder, name, ".json");
    return text ? Engine::Json::parse(*text) : Engine::Json();
}

bool AddTemplate(const Engine::Json& json, const char* name) {
    Engine::ContentReport report;
    auto tmpl = Engine::Template::FromJson(json, name, std::string("bench:") + name, report);
    if (tmpl == nullptr)
        return false;
    Engine::Assets::AddTemplate(std::move(tmpl));
    return true;
}

void SetRadius(Engine::Json& object, float radius) {
    for (auto& component : object["components"]) {
        if (component["type"] == "CircleCollider2D")
            component["radius"] = radius;
    }
}

// Zone 2 with only its tiles, its hive and the grid of generators: no storages, monuments or spawn points
// whose colliders the bees would also touch.
bool AddBenchZone() {
    Engine::Json zone = ReadShipped("templates", "zones/zone2");
    if (!zone.is_object())
        return false;
    Engine::Json generators = Engine::Json::array();
    for (int n = 0; n < kGenerators; ++n) {
        const float x = kSpacing * (static_cast<float>(n % kPerRow) - (kPerRow - 1) / 2.0f);
        const float y = kFirstRowY + kSpacing * static_cast<float>(n / kPerRow);
        generators.push_back({{"name", "Generator" + std::to_string(n + 1)},
                              {"position", {x, y}},
                              {"components",
                               {{{"type", "GeneratorComponent"},
                                 {"generatorId", 2101 + n},
                                 {"generatorType", kGeneratorType},
                                 {"initialLevel", 1}},
                                {{"type", "CircleCollider2D"}, {"radius", 0.5}}}}});
    }
    bool hasBase = false;
    for (auto& child : zone["children"]) {
        if (child["name"] == "Generators")
            child["children"] = generators;
        if (child["name"] == "Storages" || child["name"] == "Monuments" || child["name"] == "SpawnPoints")
            child["children"] = Engine::Json::array();
        if (child["name"] == "Base") {
            child["position"] = {0, 0};
            SetRadius(child, 1);
            hasBase = true;
        }
    }
    return hasBase && AddTemplate(zone, "zones/zone2");
}

bool AddBenchBee() {
    Engine::Json bee = ReadShipped("templates", "zones/worker_bee");
    if (!bee.is_object())
        return false;
    SetRadius(bee, 0.25f);
    for (auto& component : bee["components"]) {
        if (component["type"] == "WorkerComponent") {
            component["searchRadius"] = 500;
            component["idleDuration"] = 0.5;
            component["loadingDuration"] = 0.5;
            component["emptyingDuration"] = 0.5;
        }
    }
    return AddTemplate(bee, "zones/worker_bee");
}

// The loaded definitions are the benchmark's own copy of the content: their first rows take the
// workload's figures. False when the game reads other values than asked (a mood bonus, a missing row).
bool SetWorkload(Managers::WorkerZoneManager& zones, Managers::WorkerManager& workers,
                 Managers::GeneratorManager& generators) {
    using namespace Modules::Game::WorkerZone::DataObjects;
    auto* worker = const_cast<WorkerDefinition*>(workers.FindWorkerDefinition(kWorkerType));
    auto* generator = const_cast<GeneratorDefinition*>(generators.FindGeneratorDefinition(kGeneratorType));
    WorkerZoneData* data = zones.FindWorkZoneDataById(kZone);
    auto* zoneDefinition = const_cast<WorkerZoneDefinition*>(zones.FindWorkZoneDefinitionById(kZone));
    if (worker == nullptr || generator == nullptr || data == nullptr || zoneDefinition == nullptr ||
        worker->levels.empty() || generator->levels.empty())
        return false;
    worker->levels[0].idleIncome = kBeeBite;
    worker->levels[0].capacity = kBeeCapacity;
    worker->levels[0].speed = kBeeSpeed;
    generator->levels[0].production = kGeneratorProduction;
    generator->levels[0].capacity = kGeneratorCapacity;
    zoneDefinition->resourceLimit = 0;
    // The bees' figures stand as given whatever the zone's mood.
    zoneDefinition->moodSpeedBonus = 0;
    zoneDefinition->moodIdleIncomeBonus = 0;
    data->resources = {};
    int full = 0;
    for (GeneratorData& g : data->generators) {
        g.amount = kGeneratorStart;
        full += g.level == 1 ? 1 : 0;
    }
    return full == kGenerators && workers.GetWorkerSpeed(kZone, kWorkerType) == kBeeSpeed &&
           workers.GetWorkerCapacity(kZone, kWorkerType) == kBeeCapacity &&
           workers.GetWorkerIdleIncome(kZone, kWorkerType) == kBeeBite;
}

// Kept out of line: callgrind collects inside this function only.
[[gnu::noinline]] void StepTimedFrame(Engine::World& world) {
    world.Step(kFrame);
}

// Counts a trip each time a bee turns for home.
class TripCounter {
public:
    explicit TripCounter(const std::vector<Components::WorkerComponent*>& bees) : bees_(bees) {
        for (const auto* bee : bees_) returning_.push_back(bee->isReturning());
    }
    void Look() {
        for (std::size_t i = 0; i < bees_.size(); ++i) {
            const bool returning = bees_[i]->isReturning();
            trips_ += returning && !returning_[i] ? 1 : 0;
            returning_[i] = returning;
        }
    }
    std::int64_t trips() const { return trips_; }

private:
    std::vector<Components::WorkerComponent*> bees_;
    std::vector<bool> returning_;
    std::int64_t trips_ = 0;
};

void BM_BeeFrame(benchmark::State& state) {
    const int bees = static_cast<int>(state.range(0));
    Engine::LogCapture quiet;
    // The same spawn points and choices on every run, so the counters compare runs too. APIARY_BENCH_SEED
    // gives other ones, to tell a change of the work from the luck of one seed.
    const char* seedText = std::getenv("APIARY_BENCH_SEED");
    const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 0;
    Engine::Random::Shared().Seed(1 + 2 * seed);
    Modules::Framework::Utilities::ListHelper::rng().Seed(2 + 2 * seed);
    Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
    Engine::Assets::Clear();
    if (!AddBenchZone() || !AddBenchBee()) {
        state.SkipWithError("the zone's templates could not be set up");
        return;
    }
    Engine::MemoryPreferenceStore store;
    Engine::PreferenceStore::SetCurrent(&store);
    {
        auto world = std::make_unique<Engine::World>();
        world->System<Engine::PointerDispatcher>();
        std::int64_t deliveries = 0;
        double honey = 0;
        Engine::Subscription delivered;
        const auto prepare = [&] {
            auto* zones = ServiceContainer::Get<Managers::WorkerZoneManager>();
            auto* workers = ServiceContainer::Get<Managers::WorkerManager>();
            auto* generators = ServiceContainer::Get<Managers::GeneratorManager>();
            if (zones == nullptr || workers == nullptr || generators == nullptr ||
                !SetWorkload(*zones, *workers, *generators))
                return false;
            delivered = workers->onUnloadWorker.Add([&](const auto& e) {
                ++deliveries;
                honey += e.currencyAmount.amount;
            });
            return true;
        };
        if (!Bench::ShowShippedZone(state, *world, kZone, kWorkerType, bees, static_cast<float>(kFrame),
                                    prepare))
            return;
        world->StepFrames(kWarmupFrames, kFrame);
        const auto* zone = world->FindObjectOfType<Components::WorkerZoneComponent>();
        const auto found =
            zone != nullptr ? zone->FindWorkers() : std::vector<Components::WorkerComponent*>{};
        if (static_cast<int>(found.size()) != bees) {
            state.SkipWithError("the bees did not all spawn");
            return;
        }
        TripCounter trips(found);
        deliveries = 0;
        honey = 0;
        int frames = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            StepTimedFrame(*world);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            trips.Look();
            ++frames;
        }
        const double seconds = frames * kFrame;
        state.counters["bees"] = bees;
        state.counters["deliveries/s"] = static_cast<double>(deliveries) / seconds;
        state.counters["trips/s"] = static_cast<double>(trips.trips()) / seconds;
        state.counters["honey/s"] = honey / seconds;
    }
    Engine::PreferenceStore::SetCurrent(nullptr);
    Engine::Assets::Clear();
}
BENCHMARK(BM_BeeFrame)
    ->Arg(0)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
