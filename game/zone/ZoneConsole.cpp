// Zones on the console: their lock state, and switching game modes with a zone where the mode shows one.

#include <cstdint>
#include <optional>

#include "engine/console/Console.h"
#include "framework/gamemodes/GameModeManager.h"
#include "framework/services/RequireService.h"
#include "game/zone/dataobjects/ShowZoneGameModeArgs.h"
#include "game/zone/managers/ZoneManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Framework::GameModes::GameModeManager;

namespace {

GameModeManager& Modes() {
    return Modules::Framework::Services::RequireService<GameModeManager>("game-mode manager");
}

struct ModeArgs {
    // Both values are optional so that an absent one can be told from a given one; a zoneId
    // without a gameModeId is read but has no effect.
    std::optional<std::string> gameModeId;
    std::optional<std::int32_t> zoneId;
    template <class V>
    void Visit(V& v) {
        v("gameModeId", gameModeId);
        v("zoneId", zoneId);
    }
};

// Answers with an explicit null when no mode is active, so "active" is present in either case.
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
    // Both ids are checked before SwitchTo is called, so a refused command leaves the current mode
    // as it was.
    if (!modes.Exists(*args.gameModeId))
        throw ConsoleError("no game mode \"" + *args.gameModeId + "\"");
    if (args.zoneId) {
        // A mode shown with a zone the game does not know would show nothing and still answer that it is
        // active.
        auto& zones =
            Modules::Framework::Services::RequireService<Modules::Game::Zone::Managers::ZoneManager>(
                "zone manager");
        if (zones.FindZoneDefinition(*args.zoneId) == nullptr)
            throw ConsoleError("no zone " + std::to_string(*args.zoneId) + "; \"zones\" lists them");
        // SwitchTo gets a pointer to this local, which lives only until the end of this branch.
        const Modules::Game::Zone::DataObjects::ShowZoneGameModeArgs zoneArgs(*args.zoneId);
        modes.SwitchTo(*args.gameModeId, &zoneArgs);
    } else {
        modes.SwitchTo(*args.gameModeId);
    }
    // Asks the manager again instead of echoing the request, so the answer is the mode it reports
    // after the switch.
    return ActiveMode(modes);
}

Json Zones(const Json&, World&) {
    auto& zones = Modules::Framework::Services::RequireService<Modules::Game::Zone::Managers::ZoneManager>(
        "zone manager");
    Json list = Json::array();
    // Without loaded definitions the answer is an empty list, not an error.
    if (const auto* defs = zones.zoneDefinitions.Get()) {
        for (const auto* d : defs->All()) {
            list.push_back({{"zoneId", d->zoneId},
                            {"name", d->name},
                            {"unlocked", zones.IsZoneUnlocked(d->zoneId)},
                            {"canUnlock", zones.CanUnlockZone(d->zoneId)}});
        }
    }
    return Json{{"zones", list}};
}

bool RegisterAll() {
    bool ok = Console::Register("zones", "Every zone with its lock state: {\"cmd\":\"zones\"}.", Zones);
    // The &= evaluates its right side even when ok is already false, so a failed first
    // registration does not skip this one.
    ok &= Console::Register("mode",
                            "The active game mode: {\"cmd\":\"mode\"}; switching: "
                            "{\"cmd\":\"mode\",\"gameModeId\":\"workerzone\",\"zoneId\":2}.",
                            Mode);
    return ok;
}

// The initializer registers the commands during static initialization; the value itself is not
// read.
[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
