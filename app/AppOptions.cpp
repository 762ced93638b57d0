/*
 * Turns the arguments after the program name into an AppOptions, or into one error message for the
 * person who typed them. CLI11 only splits the command line into flags, option texts and
 * leftovers; what each text means is worked out here, by a table of small readers. ParseAppOptions
 * goes through stages and stops at the first problem: the shape of the command line, leftovers,
 * single values, then options that do not go together. That last stage looks at the options the
 * earlier ones filled in, so it has to stay behind them.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/World.h"
#include "engine/data/Assets.h"

namespace {

// The whole text has to be one decimal number. from_chars stops at the first character it cannot
// use, so "1e3" reads as 1 with ptr left on the "e", and the comparison with end refuses it.
// Spaces in front and a leading plus are refused too. A number too large for 64 bits comes back as
// an error code, not as a wrapped value.
bool ParseInteger(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// from_chars reads "nan" and "inf" as numbers, hence the isfinite test. Without it nan would pass
// a caller's check such as s < 0, which is false for nan.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// An option given with a value: the text as given, and what it means, or an error message.
struct Valued {
    // The table gives only a name and a reader; text stays empty until the parse writes to it.
    Valued(const char* n, std::function<std::string(const std::string&)> r) : name(n), read(std::move(r)) {}
    const char* name;
    std::function<std::string(const std::string&)> read;
    std::string text;
};

// Shared by the options that take a file name. Only an empty name is refused; whether the file
// exists is not looked at here. As with the other readers, an empty return means the value was
// taken.
std::string NeedsFile(const char* name, const std::string& v, std::optional<std::string>& out) {
    if (v.empty())
        return std::string(name) + " needs a file";
    out = v;
    return {};
}

// CLI11 names the option first in the messages it gives about a command line's shape: "--frames: 1
// required TEXT missing", "headless was given a disallowed flag override".
std::string ShapeError(const CLI::ParseError& e) {
    const std::string what = e.what();
    // The name ends at the first colon or space, whichever comes first: "--frames: 1 required"
    // gives "--frames", and "headless was given" gives "headless", which then gets its dashes
    // back.
    std::string name = what.substr(0, what.find_first_of(": "));
    if (!name.starts_with("-"))
        name = "--" + name;
    // These tests depend on the wording of CLI11's messages. If a new release of the library words
    // them differently, its own text is shown through the last return instead of ours.
    if (what.find("flag override") != std::string::npos)
        return name + " takes no value";
    if (what.find("missing") != std::string::npos)
        return name + " needs a value";
    return what;
}

}  // namespace

// Kept by hand, so a default changed elsewhere has to be changed here too: 1/60 and splash are set
// in AppOptions, the bot's hour in RunApp's constants. RunApp prints this for --help and after a
// command line it refuses.
std::string AppUsage() {
    return "usage: apiary [options]\n"
           "  (no option)         play in a window; without a display, the headless demo\n"
           "  --headless          run without a window\n"
           "  --offscreen         run without a window, drawing every frame into memory; with the console, "
           "its\n"
           "                      screenshot command writes the frame as a PNG\n"
           "  --screenshot FILE   write the last frame drawn as a PNG (in the window or with --offscreen); "
           "a\n"
           "                      frame of one flat colour is written but fails the run (exit code 1)\n"
           "  --frames N          run N frames, then quit\n"
           "  --seconds S         run S seconds of game time (in the window, real seconds), then quit\n"
           "  --dt SECONDS        frame time (default 1/60; the window uses the real one)\n"
           "  --scene NAME        the scene to start with, from content/scenes/NAME.json (default splash, "
           "which loads main)\n"
           "  --content DIR       the content folder (else $APIARY_CONTENT, else the source tree's "
           "content/)\n"
           "  --store FILE        the save, one SQLite file (else $APIARY_STORE, else "
           "$XDG_DATA_HOME/apiary/prefs.sqlite,\n"
           "                      else ~/.local/share/apiary/prefs.sqlite); its log is FILE with the "
           "extension .log\n"
           "  --demo              play the main scene for a while headless and say what happened, on a fresh "
           "save in a\n"
           "                      temporary folder unless --store is given\n"
           "  --console           automation console: JSON commands on standard input, answers on standard "
           "output, one\n"
           "                      per line (see docs/automation.md)\n"
           "  --script FILE       the console, with its commands read from FILE\n"
           "  --bot               a bot plays headless as a person would, by taps, quitting and coming back "
           "now and\n"
           "                      then; --seconds is its play time (default an hour), --seed its dice, on a "
           "fresh save\n"
           "                      in a temporary folder unless --store is given\n"
           "  --watch             with --bot: play in a window to watch it, at 60 frames and --speed 1 unless\n"
           "                      --dt or --speed say otherwise (headless when no window can be opened)\n"
           "  --speed X           the bot plays X game seconds per real second (default: as fast as it can)\n"
           "  --bot-record FILE   write what the bot run saw (milestones, income, waiting, memory) as JSON\n"
           "  --bot-save FILE     write the save at the end of the bot run, exported as --export-save does\n"
           "  --seed N            seed the game's randomness with N (0 to 4294967295), so a run can be "
           "replayed\n"
           "  --log-level LEVEL   what standard error shows of the log: debug, info, warning or error (else "
           "$APIARY_LOG,\n"
           "                      else warning); the log file takes every level\n"
           "  --export-save FILE  write the whole save, every document and setting, to FILE as JSON\n"
           "  --import-save FILE  replace the save with the one in FILE if all of it reads; the save it "
           "replaces is\n"
           "                      kept as a backup\n"
           "  --list-backups      the backups of the save, newest first\n"
           "  --restore-backup N  bring back backup N of --list-backups; the save it replaces is kept as a "
           "backup too\n"
           "  --help              this text\n"
           "The save commands (--export-save, --import-save, --list-backups, --restore-backup) work on the\n"
           "save of --store and exit without starting the game (see docs/save-format.md).\n";
}

// On failure the options may be partly filled in, since values are stored as they are read;
// callers have to look at ok() before using them.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptionsResult result;
    AppOptions& o = result.options;
    // Returns a copy of result with the message set, so each check below can refuse and leave in
    // one statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    CLI::App cli("apiary");
    cli.set_help_flag();  // the usage text is ours, and -h is an ordinary flag
    cli.allow_extras();   // unknown options and stray arguments get our own messages below
    // The first entry spells out std::pair so that the type of the list can be deduced; the others
    // can then be plain braces. Each pointer leads into result.options, so the parse sets the
    // flags there directly.
    for (auto [name, flag] : {std::pair{"-h,--help", &o.help},
                              {"--headless", &o.headless},
                              {"--demo", &o.demo},
                              {"--console", &o.console},
                              {"--offscreen", &o.offscreen},
                              {"--bot", &o.bot},
                              {"--watch", &o.watch},
                              {"--list-backups", &o.listBackups}}) {
        // Without this CLI11 would accept "--headless=1" or "--headless=false"; with it they end
        // in the "takes no value" message of ShapeError.
        cli.add_flag(name, *flag)->disable_flag_override();
    }

    // Each reads its value and answers with an error message, or an empty one when the value is good.
    std::vector<Valued> valued = {
        {"--frames",
         [&](const std::string& v) -> std::string {
             std::int64_t n = 0;
             // Zero is allowed and still counts as given, because frames is an optional: the
             // checks further down ask whether it is set, not how large it is.
             if (!ParseInteger(v, n) || n < 0)
                 return "--frames needs a whole number of frames, 0 or more";
             o.frames = n;
             return {};
         }},
        {"--seconds",
         [&](const std::string& v) -> std::string {
             double s = 0;
             if (!ParseNumber(v, s) || s < 0)
                 return "--seconds needs a number of seconds, 0 or more";
             o.seconds = s;
             return {};
         }},
        {"--dt",
         [&](const std::string& v) -> std::string {
             // The world holds a longer frame to its limit; a command line asking for one is told so.
             double dt = 0;
             // The order matters. The range is checked as a double first, so 1e300 never reaches
             // the cast to float, which would be undefined for it. The cast is then tested because
             // 1e-60 is above 0 as a double but becomes 0 as a float, and a frame of no length
             // would never advance the time.
             if (!ParseNumber(v, dt) || !(dt > 0 && dt <= Engine::World::kMaxDeltaTime) ||
                 static_cast<float>(dt) <= 0) {
                 // Through an integer the limit prints as "60" and not "60.000000"; a limit with a
                 // fraction would be shown cut short.
                 return "--dt needs a frame time in seconds, above 0 and at most " +
                        std::to_string(static_cast<long long>(Engine::World::kMaxDeltaTime));
             }
             o.deltaTime = static_cast<float>(dt);
             return {};
         }},
        {"--scene",
         [&](const std::string& v) -> std::string {
             // The name becomes part of a path under the content folder's scenes, so
             // "../../etc/passwd" is refused while "zones/zone2" is fine.
             if (!Engine::Assets::IsSafeName(v))
                 return "--scene needs a scene name inside the content folder";
             o.scene = v;
             return {};
         }},
        {"--content",
         [&](const std::string& v) -> std::string {
             // Only emptiness is checked here; RunApp tests that the folder exists before it uses
             // it.
             if (v.empty())
                 return "--content needs a folder";
             o.content = v;
             return {};
         }},
        {"--store", [&](const std::string& v) { return NeedsFile("--store", v, o.store); }},
        {"--bot-record", [&](const std::string& v) { return NeedsFile("--bot-record", v, o.botRecord); }},
        {"--bot-save", [&](const std::string& v) { return NeedsFile("--bot-save", v, o.botSave); }},
        {"--speed",
         [&](const std::string& v) -> std::string {
             double x = 0;
             if (!ParseNumber(v, x) || !(x > 0))
                 return "--speed needs a number of game seconds per real second, above 0";
             o.speed = x;
             return {};
         }},
        {"--script", [&](const std::string& v) { return NeedsFile("--script", v, o.script); }},
        {"--screenshot", [&](const std::string& v) { return NeedsFile("--screenshot", v, o.screenshot); }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             std::int64_t n = 0;
             // The upper limit is the largest 32-bit unsigned value. It is compared in 64 bits,
             // before the cast below, which would turn 4294967296 into 0.
             if (!ParseInteger(v, n) || n < 0 || n > 4294967295LL)
                 return "--seed needs a whole number from 0 to 4294967295";
             o.seed = static_cast<std::uint32_t>(n);
             return {};
         }},
        {"--log-level",
         [&](const std::string& v) -> std::string {
             // Stored before it is known to be good: an unknown word leaves logLevel empty, and
             // that is what the next line tests.
             o.logLevel = Engine::ParseLogLevel(v);
             return o.logLevel ? "" : "--log-level needs one of debug, info, warning, error";
         }},
        {"--export-save", [&](const std::string& v) { return NeedsFile("--export-save", v, o.exportSave); }},
        {"--import-save", [&](const std::string& v) { return NeedsFile("--import-save", v, o.importSave); }},
        {"--restore-backup",
         [&](const std::string& v) -> std::string {
             std::int64_t n = 0;
             // Backups are counted from 1, the newest, so 0 is refused. The upper limit keeps the
             // cast to int below from changing the number.
             if (!ParseInteger(v, n) || n < 1 || n > std::numeric_limits<int>::max())
                 return "--restore-backup needs the number of a backup, as --list-backups shows it";
             o.restoreBackup = static_cast<int>(n);
             return {};
         }},
    };
    // CLI11 keeps a reference to each v.text and writes to it during the parse, so the loop has to
    // go by reference and the table must not grow or move from here on. TakeLast keeps one text
    // per option: in "--frames x --frames 1" the "x" is dropped unread and the line is accepted.
    for (auto& v : valued)
        cli.add_option(v.name, v.text)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    try {
        cli.parse(std::vector<std::string>(args.rbegin(), args.rend()));  // CLI11 takes them last first
    } catch (const CLI::ParseError& e) {
        return fail(ShapeError(e));
    }
    // Comes before the values are read, so a mistyped option is reported ahead of a bad value.
    // Only the first leftover is named, and "--fast=3" is cut at the equals sign to give "unknown
    // option --fast".
    if (const auto extras = cli.remaining(); !extras.empty()) {
        const std::string& first = extras.front();
        return fail(first.starts_with("-") ? "unknown option " + first.substr(0, first.find('='))
                                           : "unexpected argument " + first);
    }
    // Goes in the order of the table, not of the command line: for "--dt 0 --frames x" the message
    // is about --frames.
    for (const auto& v : valued) {
        // An option that was not given has an empty text, which its reader would refuse; skipping
        // it also keeps the default in AppOptions.
        if (cli.count(v.name) == 0)
            continue;
        if (std::string error = v.read(v.text); !error.empty())
            return fail(error + " (got \"" + v.text + "\")");
    }

    if (o.frames && o.seconds)
        return fail("give --frames or --seconds, not both");
    // deltaTime holds 1/60 even when nothing was given, so its value cannot tell whether the
    // person chose it. RunApp needs to know, as the bot has a frame time of its own.
    o.deltaTimeGiven = cli.count("--dt") > 0;
    // --headless is not in this list and is accepted with --bot. A save command gets past this
    // check too and is refused by the last one.
    if (o.bot && (o.console || o.script || o.demo || o.offscreen || o.frames || o.screenshot))
        return fail(
            "--bot plays on its own: it goes with --seconds, --speed, --watch, --dt, --seed, --store and "
            "--bot-record, --bot-save");
    if (!o.bot && (o.speed || o.botRecord || o.botSave || o.watch))
        return fail("--speed, --watch, --bot-record and --bot-save go with --bot");
    // --script alone means the console, without --console; RunApp chooses its mode by the same
    // rule.
    const bool console = o.console || o.script.has_value();
    if (console && o.demo)
        return fail("--demo and the console do not go together");
    if (console && (o.frames || o.seconds)) {
        return fail("--frames and --seconds do not apply to the console; send it step commands");
    }
    // --offscreen with the console is left alone, since its steps can draw for the screenshot
    // command.
    if (o.offscreen && (o.headless || o.demo))
        return fail("--offscreen does not go with --headless or --demo");
    // Stands before the next check so that "--console --headless --screenshot a.png" is told about
    // the screenshot command, and not to add --offscreen, which would not help.
    if (o.screenshot && console)
        return fail("--screenshot does not apply to the console; send it screenshot commands");
    if (o.screenshot && !o.offscreen && (o.headless || o.demo))
        return fail("--screenshot needs the window or --offscreen");
    // Counted one by one because SaveCommand() tells only whether there is at least one, and two
    // have to be refused.
    const int saveCommands =
        (o.exportSave ? 1 : 0) + (o.importSave ? 1 : 0) + (o.listBackups ? 1 : 0) + (o.restoreBackup ? 1 : 0);
    if (saveCommands > 1)
        return fail("give one of --export-save, --import-save, --list-backups and --restore-backup");
    // scene and deltaTime always hold a value, so cli.count is asked whether they were given.
    // --speed, --watch and the --bot- files need no mention: without --bot they were refused
    // above. --store, --content, --log-level and --seed remain allowed.
    if (saveCommands == 1 &&
        (o.headless || o.demo || o.bot || o.offscreen || console || o.frames || o.seconds || o.screenshot ||
         cli.count("--scene") > 0 || cli.count("--dt") > 0)) {
        return fail("the save commands do not start the game; leave out the options of a run");
    }
    return result;
}
