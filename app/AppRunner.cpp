#include "app/AppRunner.h"

#include "app/DemoPlayer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <memory>
#include <ostream>

#include "app/ConsoleSession.h"
#include "app/FrameCount.h"
#include "app/WindowedRunner.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/input/Screen.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/PointerDispatcher.h"

namespace {

constexpr double kDemoSeconds = 60;

// Set from the signal handler, so it can only be a plain flag: an interrupted run still sends the quit
// notification and saves.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
    g_interrupted = 1;
}

// Puts the previous handlers back when the run is over.
class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupted = 0;
        previousInt_ = std::signal(SIGINT, OnInterrupt);
        previousTerm_ = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptGuard() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*previousInt_)(int) = SIG_DFL;
    void (*previousTerm_)(int) = SIG_DFL;
};

// Counts log lines by level without keeping them, for the demo's report.
class LogCounter : public Engine::LogSink {
public:
    LogCounter() { Engine::Log::AddSink(this); }
    ~LogCounter() override { Engine::Log::RemoveSink(this); }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    void Write(Engine::LogLevel level, std::string_view) override { ++counts_[static_cast<int>(level)]; }
    int Count(Engine::LogLevel level) const { return counts_[static_cast<int>(level)]; }

private:
    std::array<std::atomic<int>, 4> counts_{};
};

std::int64_t FramesFor(double seconds, float dt) {
    return static_cast<std::int64_t>(std::min(FramesCovering(seconds, dt), 9.0e18));
}

// Steps until `frames` are done (forever when there is no limit), the game quits or the run is interrupted.
std::int64_t Run(Engine::World& world, std::optional<std::int64_t> frames, float dt) {
    std::int64_t done = 0;
    while ((!frames || done < *frames) && !world.quitRequested() && g_interrupted == 0) {
        world.Step(dt);
        ++done;
    }
    if (g_interrupted != 0)
        Engine::Log::Info("Interrupted after {0} frames", done);
    return done;
}

std::optional<std::int64_t> FrameLimit(const AppOptions& o, std::optional<double> fallbackSeconds) {
    if (o.frames)
        return o.frames;
    if (o.seconds)
        return FramesFor(*o.seconds, o.deltaTime);
    if (fallbackSeconds)
        return FramesFor(*fallbackSeconds, o.deltaTime);
    return std::nullopt;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct SceneCensus {
    int objects = 0;
    std::map<std::string, int> componentsByType;
    std::vector<std::string> fieldLines;  // path, type and fields of the first components that have any
};

void Count(const Engine::GameObject& object, SceneCensus& census) {
    if (object.destroying())
        return;
    ++census.objects;
    for (const auto& c : object.components()) {
        if (c->destroying())
            continue;
        ++census.componentsByType[c->TypeName()];
        const Engine::Json fields = Engine::ComponentRegistry::Fields(*c);
        if (!fields.empty() && census.fieldLines.size() < 10) {
            census.fieldLines.push_back(object.Path() + " " + c->TypeName() + " " +
                                        fields.dump(-1, ' ', false, Engine::Json::error_handler_t::replace));
        }
    }
    for (const auto& child : object.children()) Count(*child, census);
}

void Report(std::ostream& out, const AppOptions& o, const Engine::World& world, std::int64_t frames,
            double milliseconds, const LogCounter& log) {
    SceneCensus census;
    for (const auto& root : world.roots()) Count(*root, census);
    int components = 0;
    for (const auto& [type, n] : census.componentsByType) components += n;

    out << "Apiary demo: scene \"" << o.scene << "\", " << frames << " frames, "
        << Engine::ToText(world.time().time) << " s of game time (frame time " << Engine::ToText(o.deltaTime)
        << " s) in " << Engine::ToText(std::round(milliseconds * 10) / 10) << " ms\n";
    out << "  " << census.objects << " objects, " << components << " components";
    const char* separator = ": ";
    for (const auto& [type, n] : census.componentsByType) {
        out << separator << type << " " << n;
        separator = ", ";
    }
    out << "\n";
    out << "  log: " << log.Count(Engine::LogLevel::Info) << " info, " << log.Count(Engine::LogLevel::Warning)
        << " warnings, " << log.Count(Engine::LogLevel::Error) << " errors\n";
    for (const auto& line : census.fieldLines) out << "  " << line << "\n";
}

enum class Mode { Headless, Demo, Console, Windowed, Offscreen };

}  // namespace

void RunConsole(Engine::World& world, std::istream& in, std::ostream& out) {
    std::string line;
    while (!world.quitRequested() && std::getline(in, line)) {
        if (Engine::Console::IsBlank(line))
            continue;
        out << Engine::Console::ToLine(Engine::Console::ExecuteLine(line, world)) << '\n' << std::flush;
    }
    world.Quit();
}

int RunApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    const AppOptionsResult parsed = ParseAppOptions(args);
    if (!parsed.ok()) {
        err << "apiary: " << parsed.error << "\n" << AppUsage();
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        out << AppUsage();
        return 0;
    }
    if (o.content) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*o.content, ec)) {
            err << "apiary: --content: no such folder: " << *o.content << "\n" << AppUsage();
            return 2;
        }
        Engine::Content::SetRoot(*o.content);
    }
    std::ifstream script;
    if (o.script) {
        script.open(*o.script, std::ios::binary);
        if (!script) {
            err << "apiary: --script: cannot read " << *o.script << "\n" << AppUsage();
            return 2;
        }
    }

    Mode mode = Mode::Headless;
    std::unique_ptr<Engine::SdlRenderer> renderer;
    std::string why;
    if (o.console || o.script) {
        mode = Mode::Console;  // the console is headless by nature
    } else if (o.demo) {
        mode = Mode::Demo;
    } else if (o.offscreen) {
        mode = Mode::Offscreen;
        renderer = Engine::SdlRenderer::CreateOffscreen(Engine::Screen::kDefaultWidth,
                                                        Engine::Screen::kDefaultHeight, why);
        if (!renderer) {
            err << "apiary: cannot draw offscreen: " << why << "\n";
            return 1;
        }
    } else if (!o.headless) {
        renderer = OpenGameWindow(why);
        if (renderer) {
            mode = Mode::Windowed;
        } else if (o.screenshot) {
            // The demo draws nothing, so it would end without the picture that was asked for.
            err << "apiary: no window could be opened (" << why << "); add --offscreen for a screenshot\n";
            return 1;
        } else {
            err << "apiary: no window could be opened (" << why << "); running the headless demo\n";
            mode = Mode::Demo;
        }
    }

    // The store outlives the world: components save into it up to their last notification.
    Engine::SqlitePreferenceStore store(Engine::PreferenceStore::DefaultPath(o.store));
    Engine::PreferenceStore::SetCurrent(&store);
    int code = 0;
    {
        auto world = std::make_unique<Engine::World>();
        // Taps reach the scene's components through the dispatcher (it brings the input system with it).
        world->System<Engine::PointerDispatcher>();
        // The world owns the renderer and draws through it at the end of every frame.
        Engine::SdlRenderer* drawing = renderer.get();
        if (renderer) {
            Engine::Screen::Of(*world).SetSize(renderer->width(), renderer->height());
            Engine::RenderSystem::Of(*world).SetRenderer(std::move(renderer));
        }
        if (mode == Mode::Console)
            world->System<ConsoleSession>().deltaTime = o.deltaTime;
        if (!world->System<Engine::Scenes>().Load(o.scene)) {
            err << "apiary: the scene \"" << o.scene << "\" could not be loaded from "
                << Engine::Content::File("scenes", o.scene, ".json") << "\n";
            code = 1;
        } else if (mode == Mode::Console) {
            RunConsole(*world, script.is_open() ? static_cast<std::istream&>(script) : in, out);
        } else {
            InterruptGuard interrupts;
            std::unique_ptr<LogCounter> log = mode == Mode::Demo ? std::make_unique<LogCounter>() : nullptr;
            if (mode == Mode::Demo)
                world->System<DemoPlayer>();
            const auto start = std::chrono::steady_clock::now();
            const std::int64_t frames =
                mode == Mode::Windowed
                    ? RunWindowed(*world, *drawing, o.frames, o.seconds, [] { return g_interrupted != 0; })
                    : Run(*world,
                          FrameLimit(o, mode == Mode::Demo ? std::optional(kDemoSeconds) : std::nullopt),
                          o.deltaTime);
            const double ms = MillisecondsSince(start);
            if (o.screenshot && drawing != nullptr) {
                drawing->Draw(
                    *world);  // the window's buffer is undefined once shown; the world has not moved since
                if (!drawing->SavePng(*o.screenshot, why)) {
                    err << "apiary: --screenshot: cannot write " << *o.screenshot << ": " << why << "\n";
                    code = 1;
                }
            }
            if (mode == Mode::Demo) {
                Report(out, o, *world, frames, ms, *log);
                if (const auto* player = world->FindSystem<DemoPlayer>())
                    player->Report(out);
            } else {
                Engine::Log::Info("Ran {0} frames, {1} s of game time, in {2} ms", frames, world->time().time,
                                  std::round(ms * 10) / 10);
            }
        }
        world->Quit();
    }
    store.Flush();
    return code;
}
