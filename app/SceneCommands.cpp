// Console commands that set a scene up as a player would: bees bought in a worker zone, paid for as the buy
// button pays for them.

#include <cstdint>
#include <optional>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/data/Json.h"
#include "framework/services/RequireService.h"
#include "game/workerzone/managers/WorkerManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;

namespace {

struct BuildWorkerArgs {
    std::optional<std::int32_t> zoneId;
    std::int32_t count = 1;
    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
        v("count", count);
    }
};

// A zone has room for a few dozen bees; a larger count is a mistake, not a wish to wait.
constexpr std::int32_t kMaxCount = 100;

Json BuildWorker(const Json& json, World&) {
    const auto args = Console::ReadArgs<BuildWorkerArgs>(json);
    if (!args.zoneId)
        throw ConsoleError("worker.build needs the \"zoneId\" of a worker zone");
    if (args.count < 1 || args.count > kMaxCount)
        throw ConsoleError("\"count\" must be from 1 to " + std::to_string(kMaxCount));
    auto& workers =
        Modules::Framework::Services::RequireService<Modules::Game::WorkerZone::Managers::WorkerManager>(
            "worker manager");
    std::int32_t built = 0;
    while (built < args.count && workers.CanBuildWorker(*args.zoneId)) {
        workers.BuildWorker(*args.zoneId);
        ++built;
    }
    return Json{{"zoneId", *args.zoneId}, {"built", built}, {"workers", workers.GetNumWorkers(*args.zoneId)}};
}

[[maybe_unused]] const bool registered =
    Console::Register("worker.build",
                      "Buys worker bees for a zone as its buy button does, as many as \"count\" (default 1) "
                      "that the honey pays for: {\"cmd\":\"worker.build\",\"zoneId\":2,\"count\":3}.",
                      BuildWorker);

}  // namespace
