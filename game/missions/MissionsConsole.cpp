// The global missions on the console: the current ones with their progress and state, progress for a kind
// (to replay a scenario without playing it), and the start's clean-up and draw on demand.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/console/Console.h"
#include "engine/data/Json.h"
#include "framework/services/RequireService.h"
#include "game/missions/managers/MissionManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Framework::Services::RequireService;
using Modules::Game::Missions::Managers::MissionManager;

namespace {

struct NoArgs {
    template <class V>
    void Visit(V&) {}
};

// The order of the tests matters: `collected` comes first because a collected mission still has
// its full amount. With a target of 5, an amount of 3 reads "running" and 5 reads "complete" until
// the mission is collected. Collected missions are listed too but fall in neither count, so the
// two numbers can add up to less than the list.
Json List(const Json& json, World&) {
    Console::ReadArgs<NoArgs>(json);
    const auto& missions = RequireService<MissionManager>("mission manager");
    Json items = Json::array();
    for (const auto* m : missions.CurrentMissions()) {
        Json item = Engine::ToJson(*m);
        item["state"] = m->collected ? "collected" : m->amount >= m->amountRequired ? "complete" : "running";
        items.push_back(std::move(item));
    }
    return Json{{"missions", std::move(items)},
                {"pending", missions.GetNumMissionsPending()},
                {"collectable", missions.GetNumMissionsCollectable()}};
}

// `missionType` is optional so that a command without it can be told apart from one that names
// kind 0; a missing `amount` means one step.
struct ProgressArgs {
    std::optional<std::int32_t> missionType;
    std::int32_t amount = 1;
    template <class V>
    void Visit(V& v) {
        v("missionType", missionType);
        v("amount", amount);
    }
};

// Takes the same path as a handler's event, so listeners hear the change and a finished mission
// stays as it is. A negative amount takes progress back, down to 0.
Json Progress(const Json& json, World&) {
    const auto args = Console::ReadArgs<ProgressArgs>(json);
    if (!args.missionType)
        throw ConsoleError("missions.progress needs a \"missionType\"");
    auto& missions = RequireService<MissionManager>("mission manager");
    auto* data = missions.FindMissionDataByMissionType(*args.missionType);
    if (data == nullptr)
        throw ConsoleError("no current mission of type " + std::to_string(*args.missionType));
    missions.AccumulateMission(data, args.amount);
    // Read back after the step, so the answer shows the clamped amount: 4 of 5 plus 3 gives 5.
    return Engine::ToJson(*missions.FindMissionDataByMissionType(*args.missionType));
}

// Creates no handlers, so kinds without one from the manager's start are skipped in the draw. The
// answer is the full listing, made with an empty argument object.
Json Update(const Json& json, World& world) {
    Console::ReadArgs<NoArgs>(json);
    RequireService<MissionManager>("mission manager").UpdateMissions();
    return List(Json::object(), world);
}

// The && chain stops at the first registration that returns false, which leaves the later commands
// out.
[[maybe_unused]] const bool registered =
    Console::Register("missions", "The current global missions: {\"cmd\":\"missions\"}.", List) &&
    Console::Register("missions.progress",
                      "Adds progress to the current mission of a kind, as its events would: "
                      "{\"cmd\":\"missions.progress\",\"missionType\":1,\"amount\":2}.",
                      Progress) &&
    Console::Register("missions.update",
                      "Drops the expired missions and draws new ones, as a start does: "
                      "{\"cmd\":\"missions.update\"}.",
                      Update);

}  // namespace
