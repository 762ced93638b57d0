// The console's pictures: the frame as the world stands now, written as a PNG, and the seed of the game's
// randomness, so that a scripted scene draws the same on every run.

#include <cstdint>
#include <optional>
#include <string>

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Json.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;

namespace {

struct ScreenshotArgs {
    std::optional<std::string> file;
    template <class V>
    void Visit(V& v) {
        v("file", file);
    }
};

struct ScreenshotAnswer {
    std::string file;
    int width = 0;
    int height = 0;
    template <class V>
    void Visit(V& v) {
        v("file", file);
        v("width", width);
        v("height", height);
    }
};

Json Screenshot(const Json& json, World& world) {
    const auto args = Console::ReadArgs<ScreenshotArgs>(json);
    if (!args.file || args.file->empty())
        throw ConsoleError(
            "screenshot needs the \"file\" to write, such as {\"cmd\":\"screenshot\",\"file\":\"zone.png\"}");
    auto* renderer = dynamic_cast<Engine::SdlRenderer*>(Engine::RenderSystem::Of(world).renderer());
    if (renderer == nullptr)
        throw ConsoleError(
            "this run draws nothing (it is headless); start it with --offscreen for screenshots");
    // Drawn again so that the picture shows the world as it stands, also after commands that changed it
    // without a step; the world does not move while it is drawn.
    renderer->Draw(world);
    std::string why;
    if (!renderer->SavePng(*args.file, why))
        throw ConsoleError("cannot write " + *args.file + ": " + why);
    if (const auto flat = FlatColour(CapturePicture(*renderer))) {
        const std::string message = FlatFrameMessage(*flat, *args.file);
        Engine::Log::Warning("screenshot: {0}", message);
        throw ConsoleError(message);
    }
    return Engine::ToJson(ScreenshotAnswer{*args.file, renderer->width(), renderer->height()});
}

struct RandomArgs {
    std::optional<std::uint32_t> seed;
    template <class V>
    void Visit(V& v) {
        v("seed", seed);
    }
};

struct RandomAnswer {
    std::uint32_t seed = 0;
    template <class V>
    void Visit(V& v) {
        v("seed", seed);
    }
};

Json Seed(const Json& json, World&) {
    const auto args = Console::ReadArgs<RandomArgs>(json);
    if (!args.seed)
        throw ConsoleError("random needs the \"seed\", a whole number from 0 to 4294967295");
    SeedGameRandom(*args.seed);
    return Engine::ToJson(RandomAnswer{*args.seed});
}

bool RegisterAll() {
    bool ok = Console::Register(
        "screenshot",
        "Writes the frame as it stands as a PNG: {\"cmd\":\"screenshot\",\"file\":\"zone.png\"} (needs "
        "--offscreen or the window). A frame of one flat colour is written, and answered as an error.",
        Screenshot);
    ok &= Console::Register("random", "Seeds the game's randomness: {\"cmd\":\"random\",\"seed\":1}.", Seed);
    return ok;
}

[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
