// Console command of the outside services: whether each is set up and still hears the game (the player may
// have opted out since), where its lines go, and the saved count of rewarded videos.

#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/LocalAnalyticsService.h"
#include "engine/analytics/LocalSocialService.h"
#include "engine/console/Console.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/analytics/GameAnalyticsManager.h"
#include "framework/services/RequireService.h"
#include "game/analytics/dataobjects/TrackingData.h"
#include "game/analytics/managers/TrackingManager.h"

namespace {

namespace FA = Modules::Framework::Analytics;
using Modules::Framework::Services::RequireService;

// One entry of the answer's service list. Visit names the JSON keys, so renaming a key here
// changes what readers of the console see.
struct ServiceState {
    std::string service;
    bool initialized = false;
    bool receiving = false;
    std::optional<std::string> file;  // none: the lines stay in memory
    template <class V>
    void Visit(V& v) {
        v("service", service);
        v("initialized", initialized);
        v("receiving", receiving);
        v("file", file);
    }
};

struct AnalyticsAnswer {
    std::vector<ServiceState> services;
    std::int32_t numVideosWatched = 0;
    template <class V>
    void Visit(V& v) {
        v("services", services);
        v("numVideosWatched", numVideosWatched);
    }
};

// Turns the optional path into optional text, so a log kept in memory stays an empty value and not
// an empty string.
std::optional<std::string> FileOf(const Engine::JsonLinesFile& file) {
    const auto path = file.path();
    return path ? std::optional(path->string()) : std::nullopt;
}

// `Local` is the concrete service type looked for behind the manager's sdk. The pointer form of
// dynamic_cast gives null for another implementation, and the entry then goes out with its two
// flags and no file instead of failing.
template <class Local, class Manager>
ServiceState StateOf(const char* name, Manager& manager) {
    ServiceState state{name, manager.IsInitialized(), manager.IsReceiving(), std::nullopt};
    if (const auto* local = dynamic_cast<const Local*>(&manager.sdk()))
        state.file = FileOf(local->file());
    return state;
}

// Builds the answer in a fixed order, social first and analytics second. The video count comes
// from the saved record; without one, trackingData() is null and the count keeps its default of 0,
// so a 0 can mean either no videos or no save.
Engine::Json Analytics(const Engine::Json&, Engine::World&) {
    auto& social = RequireService<FA::FacebookManager>("social network manager");
    auto& analytics = RequireService<FA::GameAnalyticsManager>("analytics manager");
    auto& tracking = RequireService<Modules::Game::Analytics::Managers::TrackingManager>("tracking manager");
    AnalyticsAnswer answer;
    answer.services.push_back(StateOf<Engine::LocalSocialService>("social", social));
    answer.services.push_back(StateOf<Engine::LocalAnalyticsService>("analytics", analytics));
    if (const auto* data = tracking.trackingData())
        answer.numVideosWatched = data->numVideosWatched;
    return Engine::ToJson(answer);
}

// The constant exists for the side effect of its initializer, which adds the command during static
// initialization, before any console line is run. Nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool registered = Engine::Console::Register(
    "analytics",
    "The outside services: for the social network and the analytics service whether each is set up, "
    "whether it still hears the game (false once the player opted out), and the file its lines go to (null: "
    "kept in memory); and the saved number of rewarded videos: {\"cmd\":\"analytics\"}.",
    Analytics);

}  // namespace
