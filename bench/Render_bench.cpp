// What drawing one frame of a shown worker zone costs: the game's main scene over the shipped content, drawn
// offscreen at the 1080 x 1920 reference screen, zone 2 shown with N bees given to it as saved records
// before it is shown (so that they spawn around the hive and fly as in the game). The counters say what the
// timed frames did: things drawn per frame, and the text layouts, text renders and texture loads they
// caused, which a standing scene keeps at (nearly) zero: only texts whose words change are made again.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/ShippedZone.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/input/Screen.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr std::int32_t kZone = 2;
constexpr std::int32_t kWorkerType = 2;

enum class Timed { Frame, DrawOnly };

void RunZoneFrames(benchmark::State& state, Timed timed) {
    const int workers = static_cast<int>(state.range(0));
    Engine::LogCapture quiet;
    Engine::Content::SetRoot(APIARY_TEST_CONTENT_DIR);
    Engine::Assets::Clear();
    Engine::MemoryPreferenceStore store;
    Engine::PreferenceStore::SetCurrent(&store);
    {
        auto world = std::make_unique<Engine::World>();
        Engine::Screen::Of(*world).SetSize(kScreenWidth, kScreenHeight);
        world->System<Engine::PointerDispatcher>();
        std::string error;
        auto offscreen = Engine::SdlRenderer::CreateOffscreen(kScreenWidth, kScreenHeight, error);
        if (offscreen == nullptr) {
            state.SkipWithError(("no offscreen renderer: " + error).c_str());
            return;
        }
        Engine::SdlRenderer& renderer = *offscreen;
        Engine::RenderSystem::Of(*world).SetRenderer(std::move(offscreen));
        if (!Bench::ShowShippedZone(state, *world, kZone, kWorkerType, workers, kFrame))
            return;
        // Past the spawn and the first rests, into trips, bites and deliveries; every picture is loaded.
        world->StepSeconds(3, kFrame);

        const Engine::SdlRenderer::Stats before = renderer.stats();
        for (auto _ : state) {
            if (timed == Timed::Frame)
                world->Step(kFrame);  // the game's frame, its draw phase included
            else
                renderer.Draw(*world);
            benchmark::ClobberMemory();
        }
        const Engine::SdlRenderer::Stats& after = renderer.stats();
        const double frames = static_cast<double>(after.frames - before.frames);
        auto perFrame = [&](std::uint64_t a, std::uint64_t b) {
            return frames > 0 ? static_cast<double>(a - b) / frames : 0.0;
        };
        state.counters["workers"] = workers;
        state.counters["items/frame"] = perFrame(after.itemsDrawn, before.itemsDrawn);
        state.counters["layouts/frame"] = perFrame(after.textLayouts, before.textLayouts);
        state.counters["textRenders/frame"] = perFrame(after.textRenders, before.textRenders);
        state.counters["textureLoads"] = static_cast<double>(after.textureLoads - before.textureLoads);
        state.counters["texturesBefore"] = static_cast<double>(before.textureLoads);
        // What the last frame showed, by kind.
        double sprites = 0, images = 0, texts = 0;
        for (const Engine::DrawItem& item : Engine::DrawList::Collect(*world).items) {
            (item.kind == Engine::DrawItem::Kind::Sprite  ? sprites
             : item.kind == Engine::DrawItem::Kind::Image ? images
                                                          : texts) += 1;
        }
        state.counters["sprites"] = sprites;
        state.counters["images"] = images;
        state.counters["texts"] = texts;
        state.SetItemsProcessed(static_cast<std::int64_t>(after.itemsDrawn - before.itemsDrawn));
    }
    Engine::PreferenceStore::SetCurrent(nullptr);
    Engine::Assets::Clear();
}

// One game frame of zone 2 with N bees, drawn into memory.
void BM_RenderZoneFrame(benchmark::State& state) {
    RunZoneFrames(state, Timed::Frame);
}
BENCHMARK(BM_RenderZoneFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The drawing alone: the same scene standing still, drawn again and again.
void BM_RenderZoneDrawOnly(benchmark::State& state) {
    RunZoneFrames(state, Timed::DrawOnly);
}
BENCHMARK(BM_RenderZoneDrawOnly)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
