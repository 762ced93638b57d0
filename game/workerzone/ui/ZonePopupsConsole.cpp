// Console commands that open the queen's and the monuments popups of a zone, as the buttons of the zone's
// screen do.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/console/Console.h"
#include "framework/services/RequireService.h"
#include "framework/ui/popups/PopupManager.h"
#include "game/workerzone/dataobjects/LevelUpQueenPopupArgs.h"
#include "game/workerzone/dataobjects/ShowMonumentsPopupArgs.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Framework::Services::RequireService;
using Modules::Framework::UI::Popups::PopupManager;
namespace DataObjects = Modules::Game::WorkerZone::DataObjects;
namespace Managers = Modules::Game::WorkerZone::Managers;

namespace {

// Optional, so a command without the field can be told apart from one that gives zone 0.
struct ZoneArgs {
    std::optional<std::int32_t> zoneId;
    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
    }
};

// The zone id of the command, which must name a worker zone with a record.
std::int32_t WorkerZoneOf(const Json& json, const char* command) {
    const auto args = Console::ReadArgs<ZoneArgs>(json);
    // This check has to come before the id is dereferenced below. An explicit 0 passes it and is
    // then judged by the definition lookup.
    if (!args.zoneId)
        throw ConsoleError(std::string(command) + " needs the \"zoneId\" of a worker zone");
    const auto& zones = RequireService<Managers::WorkerZoneManager>("worker-zone manager");
    if (zones.FindWorkZoneDefinitionById(*args.zoneId) == nullptr)
        throw ConsoleError("zone " + std::to_string(*args.zoneId) + " is no worker zone");
    return *args.zoneId;
}

// Shared body of both commands. Args is the popup's own argument type and must be constructible
// from a zone id alone.
template <class Args>
Json Open(const Json& json, const char* command, const char* popupId) {
    // Validated first, so a missing or unknown zone throws before any popup is shown.
    const std::int32_t zoneId = WorkerZoneOf(json, command);
    PopupManager& popups = RequireService<PopupManager>("popup manager");
    // A local object passed by address: the pointer is good only until Open returns.
    const Args args(zoneId);
    popups.Show(popupId, &args);
    // The "open" field is asked of the manager after Show, not assumed. A queen command for zone 2
    // that succeeds answers with popupId "levelup_queen", zoneId 2 and open true.
    return Json{{"popupId", popupId}, {"zoneId", zoneId}, {"open", popups.IsVisible(popupId)}};
}

bool RegisterAll() {
    bool ok = Console::Register(
        "popup.queen",
        "Opens the level-up popup of a worker zone's queen: {\"cmd\":\"popup.queen\",\"zoneId\":2}.",
        [](const Json& json, World&) {
            return Open<DataObjects::LevelUpQueenPopupArgs>(json, "popup.queen", "levelup_queen");
        });
    // Unlike a short-circuiting &&, &= still evaluates the right side, so this command is
    // registered even if the first registration returned false.
    ok &= Console::Register(
        "popup.monuments",
        "Opens the monuments popup of a worker zone: {\"cmd\":\"popup.monuments\",\"zoneId\":2}.",
        [](const Json& json, World&) {
            return Open<DataObjects::ShowMonumentsPopupArgs>(json, "popup.monuments", "monuments");
        });
    return ok;
}

// Initialising this constant is what runs RegisterAll; without it neither command would exist. Its
// value is not read, hence maybe_unused.
[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
