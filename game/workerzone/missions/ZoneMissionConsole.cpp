// The zone missions on the console: a worker zone's current mission, its progress, text and reward.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/console/Console.h"
#include "engine/data/Json.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/RequireService.h"
#include "framework/services/ServiceContainer.h"
#include "game/workerzone/managers/WorkerZoneManager.h"
#include "game/workerzone/missions/managers/ZoneMissionManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Framework::Services::RequireService;

namespace {

// The id is optional so that a command without "zoneId" can be told from one that asks for zone 0.
struct ZoneMissionArgs {
    std::optional<std::int32_t> zoneId;
    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
    }
};

// Checks the arguments first, then reads the zone's current mission. The answer has the zone id,
// the mission id and "active"; a running mission adds its two progress numbers, any other state
// adds the next mission's id instead.
Json ZoneMission(const Json& json, World&) {
    const auto args = Console::ReadArgs<ZoneMissionArgs>(json);
    if (!args.zoneId)
        throw ConsoleError("zonemission needs a \"zoneId\"");
    const auto& missions = RequireService<Modules::Game::WorkerZone::Missions::Managers::ZoneMissionManager>(
        "zone-mission manager");
    const auto* zones = missions.workerZoneManager();
    // A zone counts as existing when it has a saved record, so the base zone is refused as well. A
    // missing zone manager ends in the same error.
    if (zones == nullptr || zones->FindWorkZoneDataById(*args.zoneId) == nullptr)
        throw ConsoleError("no worker zone " + std::to_string(*args.zoneId));

    const std::int32_t id = missions.FindCurrentZoneMissionId(*args.zoneId);
    const auto* data = missions.FindCurrentZoneMissionData(*args.zoneId);
    Json out{{"zoneId", *args.zoneId}, {"zoneMissionId", id}, {"active", data != nullptr}};
    if (data != nullptr) {
        out["value"] = data->value;
        out["valueRequired"] = data->valueRequired;
    } else {
        // Between two missions only while a start is refused; for good once the chain is done.
        out["nextZoneMissionId"] = missions.FindNextZoneMissionId(*args.zoneId);
    }
    if (const auto* definition = missions.FindZoneMissionDefinition(id)) {
        const auto* localization = Modules::Framework::Services::ServiceContainer::Get<
            Modules::Framework::Localization::LocalizationManager>();
        // Without mission data there are no numbers to fill in, so the bare localization key is
        // shown instead of a text.
        out["label"] = localization != nullptr && data != nullptr
                           ? definition->GetMissionLabel(*localization, *data)
                           : definition->label;
        out["reward"] = Engine::ToJson(missions.GetZoneMissionReward(id));
    }
    return out;
}

// The constant exists for its initializer, which registers the command during static
// initialization; nothing reads the value, hence the attribute.
[[maybe_unused]] const bool registered = Console::Register(
    "zonemission", "A worker zone's current zone mission: {\"cmd\":\"zonemission\",\"zoneId\":2}.",
    ZoneMission);

}  // namespace
