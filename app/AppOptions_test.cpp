/*
 * Checks ParseAppOptions from the outside: argument lists go in, and the options or the exact
 * error message are compared. Accepted command lines, defaults and refusals have tests of their
 * own. No game, store or window is needed, and the files named in the arguments need not exist,
 * since the parser does not open them.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

// Mixes "--name value" and "--name=value" in one command line, so that a fault in either form, or
// in how one follows the other, shows up here.
TEST(AppOptions, ReadsEveryOptionInBothForms) {
    const auto r = ParseAppOptions({"--headless", "--frames", "600", "--dt=0.5", "--scene", "zones/zone2",
                                    "--content=/tmp/c", "--store", "/tmp/s.sqlite"});
    // An assertion, not an expectation: after a failed parse the options are only partly filled
    // in, and the checks below would report noise. The message is printed to say why.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    // Compares the optional itself with 600, so a value that was never set fails as well.
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_FALSE(r.options.seconds.has_value());
    // One half is exact in binary, so reading it as a double and storing it as a float loses
    // nothing and an exact comparison is fair.
    EXPECT_EQ(r.options.deltaTime, 0.5f);
    EXPECT_EQ(r.options.scene, "zones/zone2");
    EXPECT_EQ(r.options.content, "/tmp/c");
    EXPECT_EQ(r.options.store, "/tmp/s.sqlite");

    // The seed is the largest one allowed, which would come out wrong if it passed through a
    // signed 32-bit number on the way.
    const auto console = ParseAppOptions({"--script", "session.jsonl", "--seed", "4294967295"});
    ASSERT_TRUE(console.ok()) << console.error;
    EXPECT_EQ(console.options.script, "session.jsonl");
    EXPECT_EQ(console.options.seed, 4294967295u);

    const auto offscreen = ParseAppOptions({"--offscreen", "--frames", "30", "--screenshot=out.png"});
    ASSERT_TRUE(offscreen.ok()) << offscreen.error;
    EXPECT_TRUE(offscreen.options.offscreen);
    EXPECT_EQ(offscreen.options.screenshot, "out.png");
    // --console and --script both lead to the console, so each is tried with --offscreen, and with
    // the flag in either position.
    for (const auto& args : {std::vector<std::string>{"--offscreen", "--console"},
                             std::vector<std::string>{"--script", "s.jsonl", "--offscreen"}}) {
        const auto drawn = ParseAppOptions(args);  // a console whose steps draw, for its screenshots
        ASSERT_TRUE(drawn.ok()) << drawn.error;
        EXPECT_TRUE(drawn.options.offscreen);
    }
    const auto window = ParseAppOptions({"--screenshot", "window.png"});  // a screenshot of the window
    ASSERT_TRUE(window.ok()) << window.error;
    // Asking for a picture must not switch the run to offscreen drawing by itself; with neither
    // option the window is used.
    EXPECT_FALSE(window.options.offscreen);
}

TEST(AppOptions, ReadsTheLogLevelAndTheSaveCommands) {
    // The same option in both forms: first debug, then info.
    const auto r = ParseAppOptions({"--headless", "--log-level=debug", "--log-level", "info"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.logLevel, Engine::LogLevel::Info);  // the later one counts
    // --log-level on its own must not count as a save command, or RunApp would exit without
    // starting the game.
    EXPECT_FALSE(r.options.SaveCommand());

    const auto exported = ParseAppOptions({"--export-save", "save.json", "--store=/tmp/s.sqlite"});
    ASSERT_TRUE(exported.ok()) << exported.error;
    EXPECT_EQ(exported.options.exportSave, "save.json");
    EXPECT_TRUE(exported.options.SaveCommand());
    // --log-level, like --store above, is allowed beside a save command; the options of a run are
    // not.
    const auto imported = ParseAppOptions({"--import-save=save.json", "--log-level", "error"});
    ASSERT_TRUE(imported.ok()) << imported.error;
    EXPECT_EQ(imported.options.importSave, "save.json");
    const auto listed = ParseAppOptions({"--list-backups"});
    ASSERT_TRUE(listed.ok()) << listed.error;
    EXPECT_TRUE(listed.options.listBackups);
    const auto restored = ParseAppOptions({"--restore-backup", "3"});
    ASSERT_TRUE(restored.ok()) << restored.error;
    EXPECT_EQ(restored.options.restoreBackup, 3);
    // Every option that belongs to the bot except --watch, together with --seconds and --seed,
    // which other runs take too. 86400 seconds is one day of play.
    const auto bot = ParseAppOptions({"--bot", "--seconds", "86400", "--speed", "600", "--seed", "7",
                                      "--bot-record", "r.json", "--bot-save=s.json"});
    ASSERT_TRUE(bot.ok()) << bot.error;
    EXPECT_TRUE(bot.options.bot);
    EXPECT_EQ(bot.options.seconds, 86400);
    EXPECT_EQ(bot.options.speed, 600);
    EXPECT_EQ(bot.options.botRecord, "r.json");
    EXPECT_EQ(bot.options.botSave, "s.json");
    // Without --dt the flag stays false, which lets RunApp choose the bot's own frame time; the
    // next line shows it turning true.
    EXPECT_FALSE(bot.options.deltaTimeGiven);
    EXPECT_TRUE(ParseAppOptions({"--bot", "--dt", "0.05"}).options.deltaTimeGiven);
    EXPECT_TRUE(ParseAppOptions({"--bot", "--watch"}).options.watch);
    // The same flag that was accepted with --bot is refused alone.
    EXPECT_FALSE(ParseAppOptions({"--watch"}).ok());
}

// An empty command line is valid: it means play in a window from the splash scene.
TEST(AppOptions, DefaultsWhenNothingIsGiven) {
    const auto r = ParseAppOptions({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.frames || r.options.seconds);
    // Written as the same float expression as the default in AppOptions, so the two are equal bit
    // for bit; 1.0 / 60.0 as a double would not be.
    EXPECT_EQ(r.options.deltaTime, 1.0f / 60.0f);
    EXPECT_EQ(r.options.scene, "splash");
    // These have to stay empty and not hold some default, because RunApp falls back to the
    // environment or to its own choice only when they are unset.
    EXPECT_FALSE(r.options.content || r.options.store || r.options.script || r.options.logLevel);
    EXPECT_FALSE(r.options.SaveCommand());
}

// The texts are compared whole, so a change of wording in AppOptions.cpp has to be made here as
// well. This also guards the messages made from CLI11's own, which a new release of that library
// could alter.
TEST(AppOptions, RefusesWhatItCannotUseWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Several rows sit on a limit or on the order of the checks. "-5" has to arrive as the value
    // of --frames and not be taken for an unknown option. "1e-60" is above 0 as a double but not
    // as a float. 4294967296 is one more than the largest seed. In "--frames 1 --frames=x" the
    // later value is the one complained about. --bot with --export-save passes the bot's own check
    // and is refused by the save commands' one.
    const std::vector<Case> cases = {
        {{"--fast"}, "unknown option --fast"},
        {{"main"}, "unexpected argument main"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "1e3"}, "--frames needs a whole number of frames, 0 or more (got \"1e3\")"},
        {{"--frames", "-5"}, "--frames needs a whole number of frames, 0 or more (got \"-5\")"},
        {{"--frames", "99999999999999999999"},
         "--frames needs a whole number of frames, 0 or more (got \"99999999999999999999\")"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds, 0 or more (got \"nan\")"},
        {{"--dt", "0"}, "--dt needs a frame time in seconds, above 0 and at most 60 (got \"0\")"},
        {{"--dt", "1e-60"}, "--dt needs a frame time in seconds, above 0 and at most 60 (got \"1e-60\")"},
        {{"--dt", "inf"}, "--dt needs a frame time in seconds, above 0 and at most 60 (got \"inf\")"},
        {{"--dt", "600000"}, "--dt needs a frame time in seconds, above 0 and at most 60 (got \"600000\")"},
        {{"--dt", "1e300"}, "--dt needs a frame time in seconds, above 0 and at most 60 (got \"1e300\")"},
        {{"--scene", "../../etc/passwd"},
         "--scene needs a scene name inside the content folder (got \"../../etc/passwd\")"},
        {{"--store="}, "--store needs a value"},  // an empty value is no value
        {{"--frames", "1", "--frames=x"}, "--frames needs a whole number of frames, 0 or more (got \"x\")"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--frames", "1", "--seconds", "1"}, "give --frames or --seconds, not both"},
        {{"--console", "--demo"}, "--demo and the console do not go together"},
        {{"--script", "s.jsonl", "--seconds", "3"},
         "--frames and --seconds do not apply to the console; send it step commands"},
        {{"--offscreen", "--headless"}, "--offscreen does not go with --headless or --demo"},
        {{"--offscreen", "--demo"}, "--offscreen does not go with --headless or --demo"},
        {{"--console", "--offscreen", "--screenshot", "a.png"},
         "--screenshot does not apply to the console; send it screenshot commands"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window or --offscreen"},
        {{"--demo", "--screenshot", "a.png"}, "--screenshot needs the window or --offscreen"},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--offscreen=yes"}, "--offscreen takes no value"},
        {{"--fast=3"}, "unknown option --fast"},
        {{"--log-level", "loud"}, "--log-level needs one of debug, info, warning, error (got \"loud\")"},
        {{"--log-level", "WARNING"},
         "--log-level needs one of debug, info, warning, error (got \"WARNING\")"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295 (got \"-1\")"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295 (got \"4294967296\")"},
        {{"--seed", "1.5"}, "--seed needs a whole number from 0 to 4294967295 (got \"1.5\")"},
        {{"--restore-backup", "0"},
         "--restore-backup needs the number of a backup, as --list-backups shows it (got \"0\")"},
        {{"--restore-backup", "x"},
         "--restore-backup needs the number of a backup, as --list-backups shows it (got \"x\")"},
        {{"--export-save"}, "--export-save needs a value"},
        {{"--list-backups=1"}, "--list-backups takes no value"},
        {{"--export-save", "a.json", "--import-save", "b.json"},
         "give one of --export-save, --import-save, --list-backups and --restore-backup"},
        {{"--list-backups", "--restore-backup", "1"},
         "give one of --export-save, --import-save, --list-backups and --restore-backup"},
        {{"--bot", "--console"},
         "--bot plays on its own: it goes with --seconds, --speed, --watch, --dt, --seed, --store and --bot-record, "
         "--bot-save"},
        {{"--bot", "--frames", "10"},
         "--bot plays on its own: it goes with --seconds, --speed, --watch, --dt, --seed, --store and --bot-record, "
         "--bot-save"},
        {{"--speed", "2"}, "--speed, --watch, --bot-record and --bot-save go with --bot"},
        {{"--bot", "--speed", "0"}, "--speed needs a number of game seconds per real second, above 0 (got \"0\")"},
        {{"--bot", "--export-save", "a.json"},
         "the save commands do not start the game; leave out the options of a run"},
        {{"--import-save", "a.json", "--frames", "10"},
         "the save commands do not start the game; leave out the options of a run"},
        {{"--export-save", "a.json", "--demo"},
         "the save commands do not start the game; leave out the options of a run"},
    };
    // Each case is a fresh parse, so none depends on the one before, and an expectation that fails
    // does not stop the rest.
    for (const auto& c : cases) {
        const auto r = ParseAppOptions(c.args);
        // A command line accepted by mistake gives an empty error and fails here too. The first
        // argument is printed to find the row, so args must not be empty.
        EXPECT_EQ(r.error, c.error) << c.args.front();
    }
}

}  // namespace
