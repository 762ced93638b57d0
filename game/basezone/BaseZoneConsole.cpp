// The base zone on the console: its buildings with their timers and prices.

#include <algorithm>
#include <cstdint>

#include "engine/console/Console.h"
#include "engine/data/Json.h"
#include "framework/services/RequireService.h"
#include "framework/utilities/UnixTime.h"
#include "game/basezone/managers/BaseBuildingManager.h"
#include "game/basezone/managers/BaseZoneManager.h"

using Engine::Console;
using Engine::Json;
using Engine::World;
using Modules::Framework::Services::RequireService;
using Modules::Framework::Utilities::UnixTime;
namespace BaseZone = Modules::Game::BaseZone;

namespace {

// Builds one entry per defined base zone and fills it from the building manager's records. The
// progress flags, costs and permissions are asked of the manager for each building, so the answer
// follows the same rules as the game.
Json Buildings(const Json&, World&) {
    auto& zones = RequireService<BaseZone::Managers::BaseZoneManager>("base-zone manager");
    auto& buildings = RequireService<BaseZone::Managers::BaseBuildingManager>("base-building manager");
    // Read once, so that every secondsLeft in the answer is measured from the reported "now".
    const std::int32_t now = UnixTime::now();
    Json out = Json::array();
    for (const auto* zone : zones.GetBaseZoneDefinitions()) {
        Json list = Json::array();
        // A zone without records is still listed, with an empty array of buildings.
        if (auto* records = buildings.FindBaseBuildings(zone->zoneId)) {
            for (const auto& b : *records) {
                // secondsLeft is never negative: an end 900 seconds ahead gives 900, one that
                // passed a second ago gives 0, and a timeEnd of 0, meaning no timer, gives 0 as
                // well. The subtraction is done in 64 bits so that it cannot overflow.
                list.push_back(
                    {{"baseBuildingId", b.baseBuildingId},
                     {"baseBuildingType", b.baseBuildingType},
                     {"level", b.level},
                     {"accelerators", b.accelerators},
                     {"inProgress", buildings.IsUpgradeInProgress(b.baseBuildingId)},
                     {"complete", buildings.IsBaseBuildingUpgradeComplete(b.baseBuildingId)},
                     {"secondsLeft",
                      b.timeEnd != 0 ? std::max<std::int64_t>(0, std::int64_t{b.timeEnd} - now) : 0},
                     {"upgradeCosts",
                      Engine::ToJson(buildings.GetBaseBuildingUpgradeCosts(b.baseBuildingId))},
                     {"canUpgrade", buildings.CanUpgradeBaseBuilding(b.baseBuildingId)},
                     {"finishCosts",
                      Engine::ToJson(buildings.GetFinishBaseBuildingCosts(b.baseBuildingId))}});
            }
        }
        out.push_back({{"zoneId", zone->zoneId}, {"buildings", list}});
    }
    return Json{{"now", now}, {"zones", out}};
}

// Initializing this constant is what registers the command, before anything calls into this code;
// its value is not read.
[[maybe_unused]] const bool registered = Console::Register(
    "basezone", "Every base zone's buildings with levels, timers and prices: {\"cmd\":\"basezone\"}.",
    Buildings);

}  // namespace
