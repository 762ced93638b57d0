// What one frame costs with a scene of idle components: the floor under every real frame of the game.

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

constexpr int kComponents = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class IdleUpdate : public Engine::Component {
public:
    void Update() override {}
};

// Keeps the base class's Update.
class NoUpdate : public Engine::Component {};

// Started before timing, so that the measured frames do only the per-frame work.
void Warm(Engine::World& world) {
    world.Step(kFrame);
}

// 10 000 components with an empty Update, ten to an object, the objects in groups of ten under 100 roots.
void BM_FrameIdleUpdates(benchmark::State& state) {
    Engine::World world;
    const int perObject = 10;
    for (int r = 0; r < kComponents / perObject / 10; ++r) {
        auto& root = world.CreateObject("Group" + std::to_string(r));
        for (int o = 0; o < 10; ++o) {
            auto& object = world.CreateObject("Object" + std::to_string(o), &root);
            for (int c = 0; c < perObject; ++c) object.AddComponent<IdleUpdate>();
        }
    }
    Warm(world);
    for (auto _ : state) {
        world.Step(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameIdleUpdates)->Unit(benchmark::kMicrosecond);

// 10 000 objects at the root, each with one component that does not override Update.
void BM_FrameObjectsWithoutUpdate(benchmark::State& state) {
    Engine::World world;
    for (int o = 0; o < kComponents; ++o)
        world.CreateObject("Object" + std::to_string(o)).AddComponent<NoUpdate>();
    Warm(world);
    for (auto _ : state) {
        world.Step(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameObjectsWithoutUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
