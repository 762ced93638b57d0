#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// What the command line asked for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    bool demo = false;
    bool console = false;
    bool offscreen = false;  // draw into memory instead of a window
    bool bot = false;        // the bot plays (headless), session after session
    bool watch = false;      // ... in a window, to watch it
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;  // of game time
    float deltaTime = 1.0f / 60.0f;
    bool deltaTimeGiven = false;
    std::optional<double> speed;                // the bot's game seconds per real second (else flat out)
    std::optional<std::string> botRecord;       // the bot run's record, for the balance report
    std::optional<std::string> botSave;         // the save at the end of a bot run, exported
    std::string scene = "splash";
    std::optional<std::string> content;
    std::optional<std::string> store;
    std::optional<std::string> script;         // console commands from this file instead of standard input
    std::optional<std::string> screenshot;     // the last frame drawn, as a PNG
    std::optional<std::uint32_t> seed;         // of the game's random sources (else from the clock)
    std::optional<Engine::LogLevel> logLevel;  // the lowest level the console shows (else $APIARY_LOG)

    // The save commands: each works on the store and exits without starting the game.
    std::optional<std::string> exportSave;
    std::optional<std::string> importSave;
    bool listBackups = false;
    std::optional<int> restoreBackup;  // 1 is the newest

    bool SaveCommand() const { return exportSave || importSave || listBackups || restoreBackup; }
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;  // empty when the command line was understood

    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Accepts "--name value" and "--name=value"; a later value of
// an option replaces an earlier one.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args);

std::string AppUsage();
