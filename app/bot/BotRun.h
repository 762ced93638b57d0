#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class SdlRenderer;
class SqlitePreferenceStore;
}  // namespace Engine

// How a bot run is played.
struct BotRunOptions {
    std::uint32_t seed = 1;       // the bot's dice and, from them, the game's randomness of each start
    double playSeconds = 3600;    // of game time played (the time away between sessions comes on top)
    float deltaTime = 0.1f;       // frame time
    std::optional<double> speed;  // game seconds per real second; none: as fast as the machine allows
    std::int64_t clockStart = 1'700'000'000;  // the Unix clock at the first start
    // Sessions, as a player's: this long in play, then this long away (quit, the clock moved, restart).
    double minSessionSeconds = 10 * 60;
    double maxSessionSeconds = 90 * 60;
    std::int64_t minAwaySeconds = 30 * 60;
    std::int64_t maxAwaySeconds = 8 * 3600;
    std::optional<std::filesystem::path> record;  // the run's record as JSON, for the balance report
    std::optional<std::filesystem::path> save;    // the save at the end, exported at the bot's clock
    // A window to watch the bot in: each session's world draws into it and hands it back when it ends.
    // Closing it ends the run.
    std::unique_ptr<Engine::SdlRenderer>* window = nullptr;
};

// Plays the game with the bot on `store` (whose file is `storePath`), session after session, each a fresh
// world on the same save, until `playSeconds` of game time are played or the run is interrupted. Writes
// a summary to `out`: sessions, wall time, memory by game hour, the log, the saves checked and any warning
// no start explains. Returns 0 when every save read back and no unexplained warning was logged, else 1.
int RunBot(const BotRunOptions& options, Engine::SqlitePreferenceStore& store,
           const std::filesystem::path& storePath, const std::filesystem::path& logPath, std::ostream& out);
