/*
 * Lets a seeded bot play for a set amount of game time, split into sessions, and reports how it
 * went. Each session builds a new world, steps it in frames of a fixed length, lets the bot act
 * after short pauses, feeds the record and sorts the logged warnings by cause. After the session
 * the store is flushed, its file is read back as a check, and the Unix clock jumps ahead for the
 * time away if play time remains. PlayClock carries the played time across the sessions, and the
 * record, the printed summary and the exit code are made from what the loop gathered.
 */
#include "app/bot/BotRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <thread>

#include "app/ConsoleSession.h"
#include "app/DemoPlayer.h"
#include "app/GameRandom.h"
#include "app/Interrupts.h"
#include "app/QuitGame.h"
#include "app/WindowEvents.h"
#include "app/bot/BotPlayer.h"
#include "app/bot/BotRecord.h"
#include "engine/core/Log.h"
#include "engine/core/UnixClock.h"
#include "engine/core/World.h"
#include "engine/data/Scenes.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/gamestate/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;
using Modules::Game::GameState::SaveFile;

// What every start logs as a warning, by the game's own rules; a start is the player's doing.
const std::set<std::string>& StartWarnings() {
    // Compared with the whole message, so a warning with the same beginning but more text does not
    // match.
    static const std::set<std::string> warnings = {"AWAKE ZONEMANAGER", "AWAKE WORKZONEMANAGER",
                                                   "AWAKE BASEZONEMANAGER BaseZoneManager",
                                                   "INIT GAMEMODE AWAKE", "INIT GAMEMODE INIT"};
    return warnings;
}

// The resident memory of this process in KiB (0 where /proc has no answer).
std::int64_t ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number starts after the six characters of "VmRSS:"; stoll skips the blanks before it and
    // stops at the unit behind it.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6));
    return 0;
}

// Adds up the log and its numbered or otherwise marked siblings: for bot.log, both bot.log and
// bot.1.log count, while robot.log and bot.txt do not. A folder that cannot be opened gives 0.
std::uintmax_t LogBytes(const fs::path& log) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    // A bare file name has an empty parent path, which cannot be listed, so the current folder
    // stands in for it.
    const fs::path folder = log.parent_path().empty() ? fs::path(".") : log.parent_path();
    const std::string stem = log.stem().string();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(stem + ".", 0) == 0 && entry.path().extension() == ".log")
            bytes += entry.file_size(ec);
    }
    return bytes;
}

// The save as it is on disk reads back whole: every document through its record.
bool SaveReads(const fs::path& store, std::string& error) {
    // Reads the file on disk and not the open store, so the caller has to flush the store first.
    const auto entries = Engine::SqlitePreferenceStore::ReadFile(store, error);
    if (!entries)
        return false;
    std::vector<std::string> leftOut;
    const Json save = SaveFile::Export(*entries, Engine::UnixClock::Now(), leftOut);
    // An entry that the export left out fails the check even if the rest would import; only the
    // first one is named in the error.
    if (!leftOut.empty()) {
        error = "left out " + leftOut.front();
        return false;
    }
    // The text goes back through Import, so the check covers the way out and the way in.
    return SaveFile::Import(save.dump(), error).has_value();
}

bool WriteSave(const fs::path& store, const fs::path& file, std::string& error) {
    const auto entries = Engine::SqlitePreferenceStore::ReadFile(store, error);
    if (!entries)
        return false;
    std::vector<std::string> leftOut;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << SaveFile::Export(*entries, Engine::UnixClock::Now(), leftOut).dump(2) << "\n";
    // A file that could not be opened leaves the stream failed and the output above without
    // effect, so this one test after it catches that case too.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// A warning logged this soon after a tap (in seconds of game time) is taken as its answer.
constexpr double kCausedWithin = 1.0;

// The Unix clock follows the game time played, in whole seconds, so that a seed replays the same.
class PlayClock {
public:
    explicit PlayClock(double played) : played_(played) {}
    void Advance(double seconds) {
        played_ += seconds;
        carry_ += seconds;
        // Only whole seconds reach the Unix clock and the rest waits in carry_. Three steps of 0.4
        // s bring the carry to 1.2: the clock moves by 1 and about 0.2 stays. Rounding each step
        // by itself would lose short frames entirely.
        const auto whole = static_cast<std::int64_t>(std::floor(carry_));
        if (whole > 0) {
            Engine::UnixClock::Advance(whole);
            carry_ -= static_cast<double>(whole);
        }
    }
    double played() const { return played_; }

private:
    // Seconds of play over the whole run; time away moves the Unix clock directly and is not added
    // here.
    double played_;
    // Play time not yet passed on to the Unix clock, less than a second after each Advance.
    double carry_ = 0;
};

}  // namespace

// Returns 0 when the saves checked all read back and no warning was left without a cause,
// otherwise 1. The bot, the record and the play clock live for the whole run, while the world
// lives for one session.
int RunBot(const BotRunOptions& o, Engine::SqlitePreferenceStore& store, const fs::path& storePath,
           const fs::path& logPath, std::ostream& out) {
    // Set before the first world exists, so that a run's times depend on the options and the seed
    // and not on the day it is started.
    Engine::UnixClock::Set(o.clockStart);
    BotPlayer bot(o.seed);
    BotRecord record;
    PlayClock clock(0);
    const auto wallStart = std::chrono::steady_clock::now();
    std::map<int, std::int64_t> peakByHour;  // game hour played -> the most resident memory seen in it
    Json memory = Json::array();             // [played seconds, KiB] once a minute
    std::vector<std::string> strayWarnings;
    int starts = 0;
    int startWarnings = 0;
    int actionWarnings = 0;
    int savesChecked = 0;
    int savesBad = 0;
    std::string saveError;
    std::int64_t actions = 0;

    // Tells a closed window, which ends the run, from a quit inside the game, which ends only the
    // session.
    bool windowClosed = false;
    while (clock.played() < o.playSeconds && !Interrupted() && !windowClosed) {
        // The last session is cut to what is left: with 3600 s to play, 3000 s played and a draw
        // of 900 s, it lasts 600 s.
        const double session =
            std::min(o.playSeconds - clock.played(),
                     static_cast<double>(bot.random().Range(static_cast<float>(o.minSessionSeconds),
                                                            static_cast<float>(o.maxSessionSeconds))));
        const double sessionEnd = clock.played() + session;
        ++starts;
        // The game's randomness is seeded from the bot's own generator, so sessions differ from
        // each other but the same bot seed repeats them. An extra draw from that generator
        // anywhere shifts everything that follows.
        SeedGameRandom(bot.random().NextUInt());
        record.Session(clock.played(), Engine::UnixClock::Now(), true);
        {
            auto world = std::make_unique<Engine::World>();
            world->System<Engine::PointerDispatcher>();
            // Watched: this session's world draws into the window, whose size is its screen.
            Engine::SdlRenderer* drawing = o.window != nullptr ? o.window->get() : nullptr;
            WindowEvents events;
            if (drawing != nullptr) {
                // Ownership of the renderer moves into the world here; `drawing` was read before
                // that and remains the way to reach it as an SdlRenderer.
                Engine::RenderSystem::Of(*world).SetRenderer(std::move(*o.window));
                WindowEvents::FollowWindowSize(drawing->window(), *world);
            }
            // The window goes back to the run when the session ends, whatever way it ends.
            struct GiveBack {
                Engine::World& world;
                Engine::SdlRenderer* drawing;
                std::unique_ptr<Engine::SdlRenderer>* window;
                // giveBack is declared after the world, so this runs while the world still exists,
                // on the early return below as well. release gives up ownership without deleting
                // the renderer, and reset then takes the same object back through the pointer of
                // its own type.
                ~GiveBack() {
                    if (drawing != nullptr) {
                        Engine::RenderSystem::Of(world).TakeRenderer().release();
                        window->reset(drawing);
                    }
                }
            } giveBack{*world, drawing, o.window};
            auto& console = world->System<ConsoleSession>();
            console.deltaTime = o.deltaTime;
            // Returning here ends the whole run, without a summary or a record file.
            if (!world->System<Engine::Scenes>().Load("splash")) {
                out << "apiary --bot: the splash scene could not be loaded\n";
                return 1;
            }
            // These start at the present play time, so the first frame already lets the bot think
            // and takes an income sample, while the first poll waits a second.
            double nextThink = clock.played();
            double lastPoll = clock.played();
            double nextSample = clock.played();
            // The world's own time, which belongs to this session's world. Only its differences go
            // to the play clock, which runs on through all sessions.
            double gameTime = world->time().time;
            double lastAction = -1;  // none yet: what is logged until the first tap answers the start
            // Adds to the play clock what the world's time has moved since the last call. It has
            // to follow whatever steps frames, before clock.played() is read again, or the times
            // below lag behind the game.
            const auto tally = [&] {
                // Frames the bot's taps stepped count as play too.
                const double now = world->time().time;
                clock.Advance(now - gameTime);
                gameTime = now;
            };
            while (clock.played() < sessionEnd && !world->quitRequested() && !Interrupted()) {
                if (drawing != nullptr) {
                    SDL_Event event;
                    while (SDL_PollEvent(&event)) events.Handle(event, *world);
                    // The loop condition found no request just before, so one that is present now
                    // came from the events handled above and not from the game.
                    if (world->quitRequested()) {
                        windowClosed = true;  // the watcher closed the window: the run ends with it
                        break;
                    }
                }
                world->Step(o.deltaTime);
                if (drawing != nullptr)
                    drawing->Present();
                tally();
                if (clock.played() >= nextThink) {
                    // A person looks, then taps: a short pause between two actions.
                    nextThink = clock.played() + bot.random().Range(0.4f, 1.6f);
                    if (const auto action = bot.Act(*world)) {
                        ++actions;
                        // Cuts the note at " (refused", so refused and accepted tries of an action
                        // share one count. Without that text find gives npos and substr keeps the
                        // whole note.
                        record.Note(action->why.substr(0, action->why.find(" (refused")));
                        tally();
                        lastAction = clock.played();  // the end of the frames the tap or drag took
                    }
                }
                // Every warning needs a cause: the start, or the player's tap just before it.
                for (const auto& entry : console.log.Drain()) {
                    if (entry.level < Engine::LogLevel::Warning)
                        continue;
                    // The known start messages count for the start whenever they come, other
                    // warnings only before the first action. After a tap that ended at 50.0, one
                    // read at 50.8 counts as its answer and one at 51.5 as stray. At most 20
                    // strays are kept, which also bounds the number printed at the end.
                    if (StartWarnings().count(entry.message) != 0 || lastAction < 0)
                        ++startWarnings;
                    else if (clock.played() - lastAction <= kCausedWithin)
                        ++actionWarnings;
                    else if (strayWarnings.size() < 20)
                        strayWarnings.push_back(entry.message);
                }
                // The real gap is passed on rather than 1, because the frames of a tap or drag can
                // make it longer and the waiting sums need its full length.
                if (clock.played() - lastPoll >= 1) {
                    record.Poll(*world, bot, clock.played(), clock.played() - lastPoll);
                    lastPoll = clock.played();
                }
                if (clock.played() >= nextSample) {
                    record.SampleIncome(clock.played());
                    nextSample = clock.played() + 60;
                    const std::int64_t kib = ResidentKiB();
                    // A new hour starts at 0, so its first reading becomes the peak. Readings come
                    // once a minute, and a spike between two of them is not seen.
                    auto& peak = peakByHour[static_cast<int>(clock.played() / 3600)];
                    peak = std::max(peak, kib);
                    memory.push_back(Json::array({std::round(clock.played()), kib}));
                }
                if (o.speed) {
                    // Real time is measured against the start of the run: at speed 4, the state
                    // after 120 s of play is due 30 s after wallStart. A slow frame is thus made
                    // up for by shorter sleeps later. Without a speed the loop never sleeps.
                    const double wall = clock.played() / *o.speed;
                    const auto due =
                        wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(wall));
                    if (due > std::chrono::steady_clock::now())
                        std::this_thread::sleep_until(due);
                }
            }
            // Quitting is the player's doing too.
            QuitGame(*world);
            // Drained inside the block because the console goes away with the world. What quitting
            // logs skips the tests for a cause and counts with the taps.
            for (const auto& entry : console.log.Drain())
                if (entry.level >= Engine::LogLevel::Warning)
                    ++actionWarnings;
        }
        // Has to come after the quit and before SaveReads, which opens the file itself and would
        // otherwise miss what is still pending in the store.
        store.Flush();
        record.Session(clock.played(), Engine::UnixClock::Now(), false);
        ++savesChecked;
        if (std::string error; !SaveReads(storePath, error)) {
            ++savesBad;
            saveError = error;
        }
        // The next session starts with a new world, so what the bot remembers of the old one's
        // screens must not steer its first taps.
        bot.Restarted();
        // Away: the phone in the pocket, the clock moving on.
        if (clock.played() < o.playSeconds)
            Engine::UnixClock::Advance(
                bot.random().Range(static_cast<int>(o.minAwaySeconds), static_cast<int>(o.maxAwaySeconds)));
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Uses the file as flushed after the last session. A failed export is printed but does not
    // enter the exit code.
    if (o.save) {
        if (std::string error; !WriteSave(storePath, *o.save, error))
            out << "apiary --bot: the save could not be exported: " << error << "\n";
    }
    if (o.record) {
        // The record's own figures come first; the keys added here concern the run and the
        // process, which BotRecord does not know.
        Json json = record.ToJson();
        json["seed"] = o.seed;
        json["played"] = clock.played();
        json["wallSeconds"] = wall;
        json["starts"] = starts;
        Json peaks = Json::array();
        for (const auto& [hour, kib] : peakByHour) peaks.push_back({{"hour", hour}, {"kib", kib}});
        json["peakMemoryByHour"] = peaks;
        json["memory"] = memory;
        json["logBytes"] = LogBytes(logPath);
        json["savesChecked"] = savesChecked;
        json["savesUnreadable"] = savesBad;
        json["strayWarnings"] = strayWarnings;
        json["startWarnings"] = startWarnings;
        json["actionWarnings"] = actionWarnings;
        std::ofstream file(*o.record, std::ios::binary | std::ios::trunc);
        file << json.dump(1) << "\n";
    }

    out << "Apiary bot: seed " << o.seed << ", " << ShownAmount(clock.played() / 3600) << " h of play in "
        << starts << (starts == 1 ? " session" : " sessions") << ", " << actions << " actions, in "
        << ShownAmount(wall) << " s\n";
    out << "  milestones: " << record.milestones().size() << " reached; longest stretch with nothing to do "
        << ShownAmount(record.longestIdle()) << " s; waiting " << ShownAmount(100 * record.waitingShare())
        << " % of the time\n";
    out << "  memory: ";
    const char* sep = "";
    for (const auto& [hour, kib] : peakByHour) {
        // Whole MiB, rounded down: 204000 KiB shows as 199.
        out << sep << "h" << hour << " " << kib / 1024 << " MiB";
        sep = ", ";
    }
    out << "\n  log: " << LogBytes(logPath) << " bytes; " << startWarnings << " warnings of the starts, "
        << actionWarnings << " of taps just before them, " << strayWarnings.size() << " without a cause\n";
    for (const auto& w : strayWarnings) out << "    warning: " << w << "\n";
    out << "  saves: " << savesChecked << " checked, " << savesBad << " unreadable"
        << (savesBad > 0 ? " (" + saveError + ")" : "") << "\n";
    // An interrupted run or one whose window was closed gets here too and is judged by the same
    // two conditions.
    return savesBad == 0 && strayWarnings.empty() ? 0 : 1;
}
