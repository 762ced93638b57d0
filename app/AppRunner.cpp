#include "app/AppRunner.h"

#include "app/DemoPlayer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>

#include "app/ConsoleSession.h"
#include "app/FrameCount.h"
#include "app/GameRandom.h"
#include "app/Interrupts.h"
#include "app/Pictures.h"
#include "app/QuitGame.h"
#include "app/SaveCommands.h"
#include "app/WindowedRunner.h"
#include "app/bot/BotRun.h"
#include "engine/audio/Audio.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/Scenes.h"
#include "engine/input/Screen.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreBackups.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/PointerDispatcher.h"

namespace {

constexpr double kDemoSeconds = 60;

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
    while ((!frames || done < *frames) && !world.quitRequested() && !Interrupted()) {
        world.Step(dt);
        ++done;
    }
    if (Interrupted())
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

// What a person wants to know after the demo: how long it ran, what the player did, and whether anything
// went wrong. Amounts are written as the game shows them.
void Report(std::ostream& out, const AppOptions& o, const Engine::World& world, std::int64_t frames,
            double milliseconds, const LogCounter& log, bool temporaryStore) {
    out << "Apiary demo: scene \"" << o.scene << "\", " << frames << " frames, "
        << ShownAmount(world.time().time) << " s of game time in " << ShownAmount(milliseconds / 1000) << " s"
        << (temporaryStore ? ", on a fresh save that is thrown away (--store keeps one)" : "") << "\n";
    if (const auto* player = world.FindSystem<DemoPlayer>())
        player->Report(out);
    out << "  log: " << log.Count(Engine::LogLevel::Warning) << " warnings, "
        << log.Count(Engine::LogLevel::Error) << " errors\n";
}

// The console shows what --log-level or $APIARY_LOG asks for, warnings and errors otherwise; the level
// before the run is put back after it.
Engine::LogLevel LogLevelFor(const AppOptions& o, std::ostream& err) {
    if (o.logLevel)
        return *o.logLevel;
    const char* env = std::getenv("APIARY_LOG");
    if (env == nullptr || *env == '\0')
        return Engine::LogLevel::Warning;
    if (const auto level = Engine::ParseLogLevel(env))
        return *level;
    err << "apiary: APIARY_LOG is \"" << env
        << "\", not one of debug, info, warning, error; showing warnings\n";
    return Engine::LogLevel::Warning;
}

class ConsoleLevel {
public:
    explicit ConsoleLevel(Engine::LogLevel level) : previous_(Engine::Log::ConsoleLevel()) {
        Engine::Log::SetConsoleLevel(level);
    }
    ~ConsoleLevel() { Engine::Log::SetConsoleLevel(previous_); }
    ConsoleLevel(const ConsoleLevel&) = delete;
    ConsoleLevel& operator=(const ConsoleLevel&) = delete;

private:
    Engine::LogLevel previous_;
};

// Beside the save: "prefs.sqlite" keeps its log in "prefs.log" (and "prefs.1.log" ... when rotated).
std::filesystem::path LogFilePath(const std::filesystem::path& store) {
    std::filesystem::path log = store;
    if (log.extension() == ".log")
        return log.string() + ".log";
    return log.replace_extension(".log");
}

// The run's log file, every level, closed when the run is over. A log of 1 MiB and three older ones at
// most.
class LogFile {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kKept = 3;

    explicit LogFile(const std::filesystem::path& file) {
        std::string error;
        if (!Engine::Log::OpenFile(file, kMaxBytes, kKept, error))
            Engine::Log::Warning("The log file {0} cannot be written: {1}", file.string(), error);
    }
    ~LogFile() { Engine::Log::CloseFile(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
};

enum class Mode { Headless, Demo, Console, Windowed, Offscreen, Bot };

// A bot run without --dt takes frames of a tenth of a second: the bees fly and deliver as at 60 frames a
// second, and a day of play fits in well under a minute.
constexpr float kBotDeltaTime = 0.1f;
constexpr double kBotSeconds = 3600;

}  // namespace

void RunConsole(Engine::World& world, std::istream& in, std::ostream& out) {
    std::string line;
    // An interrupt while waiting for a line makes the read fail (the handler does not restart it); one
    // during a command ends the session after its answer.
    while (!world.quitRequested() && !Interrupted() && std::getline(in, line)) {
        if (Engine::Console::IsBlank(line))
            continue;
        out << Engine::Console::ToLine(Engine::Console::ExecuteLine(line, world)) << '\n' << std::flush;
    }
    if (Interrupted())
        Engine::Log::Info("Interrupted; the session ends");
    QuitGame(world);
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
    const ConsoleLevel consoleLevel(LogLevelFor(o, err));
    if (o.content) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*o.content, ec)) {
            err << "apiary: --content: no such folder: " << *o.content << "\n" << AppUsage();
            return 2;
        }
        Engine::Content::SetRoot(*o.content);
    }
    if (o.store) {
        // A folder is someone's, not a save that broke: refused here rather than moved aside.
        std::error_code ec;
        if (std::filesystem::is_directory(*o.store, ec)) {
            err << "apiary: --store: " << *o.store << " is a folder; name the save file, such as "
                << (std::filesystem::path(*o.store) / "prefs.sqlite").string() << "\n"
                << AppUsage();
            return 2;
        }
    }
    if (o.SaveCommand())
        return RunSaveCommand(o, out, err);
    // From here to the last flush, an interrupt ends the run through the quit path instead of killing it.
    // Installed before the window, the store and the scene are opened, which may take a while on a busy
    // machine: an interrupt that comes meanwhile ends the run before its first frame, saved as usual.
    const InterruptGuard interrupts;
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
    if (o.offscreen) {
        // The console draws too when asked: its steps draw every frame, its screenshots write them.
        renderer = Engine::SdlRenderer::CreateOffscreen(Engine::Screen::kDefaultWidth,
                                                        Engine::Screen::kDefaultHeight, why);
        if (!renderer) {
            err << "apiary: cannot draw offscreen: " << why << "\n";
            return 1;
        }
    }
    if (o.bot) {
        mode = Mode::Bot;
    } else if (o.console || o.script) {
        mode = Mode::Console;  // headless unless --offscreen draws it
    } else if (o.demo) {
        mode = Mode::Demo;
    } else if (o.offscreen) {
        mode = Mode::Offscreen;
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

    // The demo plays on a save of its own, so that trying the game never changes the player's.
    std::optional<Engine::TemporaryFolder> demoFolder;
    if ((mode == Mode::Demo || mode == Mode::Bot) && !o.store) {
        demoFolder.emplace(mode == Mode::Bot ? "apiary-bot" : "apiary-demo", why);
        if (demoFolder->path().empty()) {
            err << "apiary: --demo: cannot make a temporary folder for its save: " << why << "\n";
            return 1;
        }
    }
    const std::filesystem::path storePath =
        demoFolder ? demoFolder->path() / "prefs.sqlite" : Engine::PreferenceStore::DefaultPath(o.store);
    const LogFile logFile(LogFilePath(storePath));

    // The store outlives the world: components save into it up to their last notification.
    Engine::SqlitePreferenceStore store(storePath);
    Engine::PreferenceStore::SetCurrent(&store);
    if (!demoFolder) {
        // The save as the last run left it, before this run can change it: at most one a day.
        if (std::string error; !Engine::StoreBackups::MakeDaily(store, error) && !error.empty())
            Engine::Log::Warning("The save {0} could not be backed up: {1}", storePath.string(), error);
    }
    int code = 0;
    if (mode == Mode::Bot) {
        BotRunOptions bot;
        bot.seed = o.seed.value_or(1);
        bot.playSeconds = o.seconds.value_or(kBotSeconds);
        bot.deltaTime = o.deltaTimeGiven ? o.deltaTime : kBotDeltaTime;
        bot.speed = o.speed;
        if (o.botRecord)
            bot.record = *o.botRecord;
        if (o.botSave)
            bot.save = *o.botSave;
        std::unique_ptr<Engine::SdlRenderer> window;
        if (o.watch) {
            window = OpenGameWindow(why);
            if (!window) {
                err << "apiary: --watch: no window could be opened (" << why << "); the bot plays headless\n";
            } else {
                // Watched as a person plays: smooth frames in real time, unless asked otherwise.
                bot.window = &window;
                if (!o.deltaTimeGiven)
                    bot.deltaTime = 1.0f / 60.0f;
                if (!o.speed)
                    bot.speed = 1.0;
            }
        }
        code = RunBot(bot, store, storePath, LogFilePath(storePath), out);
        store.Flush();
        return code;
    }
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
        // A person at the window hears the game; every other run plays silently, so headless machines and
        // tests never depend on a sound device.
        if (mode == Mode::Windowed)
            Engine::Audio::Of(*world).UseDevice();
        else
            Engine::Log::Info("Audio: silent ({0} run)", mode == Mode::Offscreen ? "offscreen" : "headless");
        if (mode == Mode::Console)
            world->System<ConsoleSession>().deltaTime = o.deltaTime;
        // Before the scene: its services draw when they start.
        if (o.seed)
            SeedGameRandom(*o.seed);
        if (!world->System<Engine::Scenes>().Load(o.scene)) {
            err << "apiary: the scene \"" << o.scene << "\" could not be loaded from "
                << Engine::Content::File("scenes", o.scene, ".json") << "\n";
            code = 1;
        } else if (mode == Mode::Console) {
            RunConsole(*world, script.is_open() ? static_cast<std::istream&>(script) : in, out);
        } else {
            std::unique_ptr<LogCounter> log = mode == Mode::Demo ? std::make_unique<LogCounter>() : nullptr;
            if (mode == Mode::Demo)
                world->System<DemoPlayer>();
            const auto start = std::chrono::steady_clock::now();
            const std::int64_t frames =
                mode == Mode::Windowed
                    ? RunWindowed(*world, *drawing, o.frames, o.seconds, [] { return Interrupted(); })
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
                } else if (const auto flat = FlatColour(CapturePicture(*drawing))) {
                    err << "apiary: --screenshot: " << FlatFrameMessage(*flat, *o.screenshot) << "\n";
                    code = 1;
                }
            }
            if (mode == Mode::Demo) {
                QuitGame(*world);  // the report shows the balances as saved
                Report(out, o, *world, frames, ms, *log, demoFolder.has_value());
            } else {
                Engine::Log::Info("Ran {0} frames, {1} s of game time, in {2} ms", frames, world->time().time,
                                  std::round(ms * 10) / 10);
            }
        }
        QuitGame(*world);
    }
    store.Flush();
    return code;
}
