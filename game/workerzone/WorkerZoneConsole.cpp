// Console commands of the worker zones: what a zone holds (its buildings, workers and queen, from the saved
// records, with the flight state of the workers that are on the map), and a finger's tap on one building of
// the shown zone.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/services/RequireService.h"
#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/MonumentComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"
#include "game/workerzone/components/WorkerZoneGameMode.h"
#include "game/workerzone/managers/WorkerZoneManager.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
namespace Components = Modules::Game::WorkerZone::Components;
namespace Managers = Modules::Game::WorkerZone::Managers;

namespace {

// The frame time of the two frames of a tap when the command gives none.
constexpr double kTapDeltaTime = 1.0 / 60.0;

// The zone on the map, or nothing when the worker-zone mode shows none (a scene still loading shows none
// yet, and says so).
Components::WorkerZoneComponent* ShownZone(World& world) {
    if (auto loading = Modules::Framework::Services::StillLoading())
        throw ConsoleError(*loading);
    const auto* mode = world.FindObjectOfType<Components::WorkerZoneGameMode>();
    return mode != nullptr && mode->isActive() ? mode->GetWorkerZoneComponent() : nullptr;
}

const char* StateName(Components::WorkerState state) {
    switch (state) {
        case Components::WorkerState::Idle:
            return "idle";
        case Components::WorkerState::Collecting:
            return "collecting";
        case Components::WorkerState::Loading:
            return "loading";
        case Components::WorkerState::Returning:
            return "returning";
        case Components::WorkerState::Emptying:
            return "emptying";
    }
    return "";
}

struct ZoneArgs {
    std::optional<std::int32_t> zoneId;
    template <class V>
    void Visit(V& v) {
        v("zoneId", zoneId);
    }
};

// Without "zoneId", the shown zone.
Json Zone(const Json& json, World& world) {
    const auto args = Console::ReadArgs<ZoneArgs>(json);
    Components::WorkerZoneComponent* shown = ShownZone(world);
    if (!args.zoneId && shown == nullptr)
        throw ConsoleError("zone needs a \"zoneId\" when no worker zone is shown");
    const std::int32_t zoneId = args.zoneId ? *args.zoneId : shown->zoneId();
    const auto& zones =
        Modules::Framework::Services::RequireService<Managers::WorkerZoneManager>("worker-zone manager");
    const auto* data = zones.FindWorkZoneDataById(zoneId);
    if (data == nullptr || zones.FindWorkZoneDefinitionById(zoneId) == nullptr)
        throw ConsoleError("no worker zone " + std::to_string(zoneId));
    if (shown != nullptr && shown->zoneId() != zoneId)
        shown = nullptr;

    Json generators = Json::array();
    for (const auto& g : data->generators)
        generators.push_back({{"generatorId", g.generatorId},
                              {"generatorType", g.generatorType},
                              {"level", g.level},
                              {"amount", g.amount}});
    Json storages = Json::array();
    for (const auto& s : data->storages)
        storages.push_back({{"storageId", s.storageId},
                            {"storageType", s.storageType},
                            {"level", s.level},
                            {"amount", s.amount}});
    Json bases = Json::array();
    for (const auto& b : data->bases)
        bases.push_back({{"baseId", b.baseId}, {"baseType", b.baseType}, {"level", b.level}});
    Json monuments = Json::array();
    for (const auto& m : data->monuments)
        monuments.push_back(
            {{"monumentId", m.monumentId}, {"monumentType", m.monumentType}, {"level", m.level}});
    Json workers = Json::array();
    for (const auto& w : data->workers) {
        Json worker{{"workerId", w.workerId}, {"workerType", w.workerType}, {"load", w.load}};
        // Only a worker on the map has a flight state; the others wait in their records.
        if (const Components::WorkerComponent* bee =
                shown != nullptr ? shown->FindWorkerById(w.workerId) : nullptr)
            worker["state"] = StateName(bee->state());
        workers.push_back(std::move(worker));
    }
    Json queen = nullptr;
    if (data->queenData)
        queen = Json{{"level", data->queenData->level}, {"experience", data->queenData->experience}};
    return Json{
        {"zoneId", zoneId}, {"shown", shown != nullptr}, {"generators", generators}, {"storages", storages},
        {"bases", bases},   {"monuments", monuments},    {"workers", workers},       {"queen", queen}};
}

struct TapBuildingArgs {
    std::optional<std::int32_t> id;
    std::optional<double> dt;
    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("dt", dt);
    }
};

// The object of the shown zone's building with that id (base, generator, storage or monument), and its kind.
Engine::GameObject* FindBuilding(const Components::WorkerZoneComponent& zone, std::int32_t id,
                                 std::string& kind) {
    for (auto* b : zone.FindBases())
        if (b->baseId == id)
            return kind = "base", &b->gameObject();
    for (auto* g : zone.FindGenerators())
        if (g->generatorId == id)
            return kind = "generator", &g->gameObject();
    for (auto* s : zone.FindStorages())
        if (s->storageId == id)
            return kind = "storage", &s->gameObject();
    for (auto* m : zone.gameObject().GetComponentsInChildren<Components::MonumentComponent>())
        if (m->monumentId == id)
            return kind = "monument", &m->gameObject();
    return nullptr;
}

// A finger's tap on a building: the zone camera is first put over the building as far as the map lets it, as
// a player scrolls to what is off screen; then the mouse presses in one frame and releases in the next at the
// building's screen point, through the same dispatcher as a finger.
Json TapBuilding(const Json& json, World& world) {
    const auto args = Console::ReadArgs<TapBuildingArgs>(json);
    if (!args.id)
        throw ConsoleError("tapbuilding needs the \"id\" of a building");
    const double dt = args.dt ? Console::CheckFrameTime(*args.dt) : kTapDeltaTime;
    if (world.paused())
        throw ConsoleError("the game is paused");
    Components::WorkerZoneComponent* zone = ShownZone(world);
    if (zone == nullptr)
        throw ConsoleError("no worker zone is shown");
    std::string kind;
    Engine::GameObject* building = FindBuilding(*zone, *args.id, kind);
    if (building == nullptr || !building->activeInHierarchy())
        throw ConsoleError("zone " + std::to_string(zone->zoneId()) + " shows no building " +
                           std::to_string(*args.id));

    const auto* mode = world.FindObjectOfType<Components::WorkerZoneGameMode>();
    if (auto* camera = mode->zoneCamera()) {
        camera->DragReset();
        camera->SetPosition(camera->ClampPositionToArea(building->transform().position().xy()));
    }
    const Engine::Camera* view = Engine::Camera::main(world);
    if (view == nullptr)
        throw ConsoleError("there is no main camera");
    const Engine::Vec3 at = view->WorldToScreenPoint(building->transform().position());
    const Engine::Vec2 point{at.x, at.y};
    if (!Engine::Screen::Of(world).rect().Contains(point))
        throw ConsoleError("building " + std::to_string(*args.id) + " cannot be brought on screen");

    auto& dispatcher = world.System<Engine::PointerDispatcher>();
    const Engine::GameObject* receiver = dispatcher.ReceiverAt(point);
    auto& input = world.System<Engine::Input>();
    input.InjectMouseMove(point);
    input.InjectMouseButton(Engine::Input::kLeftButton, true, point);
    world.Step(dt);
    input.InjectMouseButton(Engine::Input::kLeftButton, false, point);
    world.Step(dt);
    return Json{{"id", *args.id}, {"kind", kind}, {"path", building->Path()},
                {"x", point.x},   {"y", point.y}, {"hit", receiver != nullptr ? receiver->Path() : ""}};
}

bool RegisterAll() {
    bool ok = true;
    ok &= Console::Register("zone",
                            "A worker zone's buildings, workers and queen: {\"cmd\":\"zone\",\"zoneId\":2}; "
                            "without \"zoneId\", the shown zone.",
                            Zone);
    ok &= Console::Register(
        "tapbuilding",
        "Taps a building of the shown zone by its id as a finger would, bringing it on screen "
        "first: {\"cmd\":\"tapbuilding\",\"id\":2101}; \"hit\" names the object that got it.",
        TapBuilding);
    return ok;
}

[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
