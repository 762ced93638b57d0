// Switching game modes from the console, with a zone where the mode shows one.

#include <cstdint>
#include <optional>

#include "engine/console/Console.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/ServiceContainer.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Framework::GameModes::GameModeManager;

namespace {

GameModeManager& Modes() {
    auto* modes = Modules::Framework::Services::ServiceContainer::Get<GameModeManager>();
    if (modes == nullptr)
        throw ConsoleError("there is no game-mode manager in this scene");
    return *modes;
}

struct ModeArgs {
    std::optional<std::string> gameModeId;
    std::optional<std::int32_t> zoneId;
    template <class V>
    void Visit(V& v) {
        v("gameModeId", gameModeId);
        v("zoneId", zoneId);
    }
};

Json ActiveMode(GameModeManager& modes) {
    const auto* active = modes.FindActiveGameMode();
    return Json{{"active", active != nullptr ? Json(active->gameModeId) : Json(nullptr)}};
}

// Without "gameModeId": which mode is active. With it: switches there, as the game's buttons do.
Json Mode(const Json& json, World&) {
    const auto args = Console::ReadArgs<ModeArgs>(json);
    GameModeManager& modes = Modes();
    if (!args.gameModeId)
        return ActiveMode(modes);
    if (!modes.Exists(*args.gameModeId))
        throw ConsoleError("no game mode \"" + *args.gameModeId + "\"");
    if (args.zoneId) {
        const Modules::Game::Zone::DataObjects::ShowZoneGameModeArgs zoneArgs(*args.zoneId);
        modes.SwitchTo(*args.gameModeId, &zoneArgs);
    } else {
        modes.SwitchTo(*args.gameModeId);
    }
    return ActiveMode(modes);
}

[[maybe_unused]] const bool registered =
    Console::Register("mode",
                      "The active game mode: {\"cmd\":\"mode\"}; switching: "
                      "{\"cmd\":\"mode\",\"gameModeId\":\"workerzone\",\"zoneId\":2}.",
                      Mode);

}  // namespace
