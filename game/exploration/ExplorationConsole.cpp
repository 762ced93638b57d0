// The exploration bee on the console: out or back, and how long it still flies.

#include <algorithm>
#include <cstdint>

#include "engine/console/Console.h"
#include "engine/data/Json.h"
#include "framework/services/RequireService.h"
#include "framework/utilities/UnixTime.h"
#include "game/exploration/managers/ExplorationManager.h"

using Engine::Console;
using Engine::Json;
using Engine::World;
using Modules::Framework::Services::RequireService;
using Modules::Framework::Utilities::UnixTime;

namespace {

// Without a bee the reply holds only "running" and "bee". With one, "running" stays true even
// after the bee is back, until it is collected; "returned" tells the two states apart.
Json Exploration(const Json&, World&) {
    auto& exploration =
        RequireService<Modules::Game::Exploration::Managers::ExplorationManager>("exploration manager");
    const auto* bee = exploration.GetCurrentExplorationBee();
    if (bee == nullptr)
        return Json{{"running", false}, {"bee", nullptr}};
    const std::int32_t now = UnixTime::now();
    // The end time is widened to 64 bits before subtracting, so the difference cannot overflow. A
    // bee 30 seconds overdue shows 0 seconds left, not -30.
    return Json{{"running", exploration.IsExplorationRunning()},
                {"returned", exploration.HasExplorationBeeReturned(bee->explorationBeeId)},
                {"secondsLeft", std::max<std::int64_t>(0, std::int64_t{bee->timeEnd} - now)},
                {"bee", Engine::ToJson(*bee)}};
}

// Initialising this constant is what registers the command; its value is not read.
[[maybe_unused]] const bool registered = Console::Register(
    "exploration", "The exploration bee out or back: {\"cmd\":\"exploration\"}.", Exploration);

}  // namespace
