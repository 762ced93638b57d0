// Console commands for the rewarded videos: the placements and their state, the local network's behaviour,
// and the video on screen.

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/ads/AdVideoOverlay.h"
#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "framework/advertisement/RewardedVideoManager.h"
#include "framework/services/RequireService.h"

using Engine::Console;
using Engine::ConsoleError;
using Engine::Json;
using Engine::World;
using Modules::Framework::Advertisement::RewardedVideoManager;

namespace {

// Looked up afresh on each call, so no command holds on to a manager between calls.
RewardedVideoManager& Manager() {
    return Modules::Framework::Services::RequireService<RewardedVideoManager>("rewarded-video manager");
}

// Builds the answer of "ads" without changing anything. It starts from the definitions rather than
// the video components, so placements are listed even before their components exist; these then
// show an empty unitId and are not requesting.
Json Describe(const RewardedVideoManager& manager) {
    Json placements = Json::array();
    if (const auto* definitions = manager.placementDefinitions.Get()) {
        for (const auto& definition : *definitions) {
            const auto* video = manager.FindRewardedVideo(definition.placementKey);
            placements.push_back({{"placementKey", definition.placementKey},
                                  {"unitId", video != nullptr ? video->unitId() : std::string()},
                                  {"available", manager.IsRewardedVideoAvailable(definition.placementKey)},
                                  {"requesting", video != nullptr && video->hasPendingRequest()}});
        }
    }
    Json answer = {{"stage", manager.stage()},
                   {"developmentEnvironment", manager.developmentEnvironment},
                   {"testMode", manager.testMode},
                   {"placements", placements},
                   {"queuedAvailable", manager.queuedAvailable()},
                   {"queuedRewarded", manager.queuedRewarded()}};
    // Without a local provider the keys "provider", "optedOut" and the events are left out
    // altogether. With one, the answer has either the path of the event file or, when there is no
    // file, the event lines themselves.
    if (auto* provider = manager.localProvider()) {
        answer["provider"] = Engine::ToJson(provider->config());
        answer["optedOut"] = provider->events().optedOut();
        if (const auto& file = provider->events().file())
            answer["eventFile"] = file->string();
        else
            answer["events"] = provider->events().Lines();
    }
    const auto* overlay = manager.overlay();
    answer["playing"] = overlay != nullptr && overlay->isPlaying();
    // The key is present only during a video, so a script can't mistake a stale or zero count for
    // a running one.
    if (overlay != nullptr && overlay->isPlaying())
        answer["secondsLeft"] = overlay->secondsLeft();
    return answer;
}

Json List(const Json&, World&) {
    return Describe(Manager());
}

// Optional fields tell "not given" from a given zero: {"loadDelay":0} sets that delay to 0 and
// leaves the other five settings as they are.
struct ConfigArgs {
    std::optional<double> initDelay;
    std::optional<double> loadDelay;
    std::optional<float> loadFailureRate;
    std::optional<float> showFailureRate;
    std::optional<std::uint32_t> seed;
    std::optional<float> videoSeconds;
    template <class V>
    void Visit(V& v) {
        v("initDelay", initDelay);
        v("loadDelay", loadDelay);
        v("loadFailureRate", loadFailureRate);
        v("showFailureRate", showFailureRate);
        v("seed", seed);
        v("videoSeconds", videoSeconds);
    }
};

void CheckRate(const std::optional<float>& rate, const char* name) {
    // An unset rate passes. The range is written as a negated "inside" test so that NaN, for which
    // every comparison is false, is refused too.
    if (rate && !(*rate >= 0 && *rate <= 1))
        throw ConsoleError(std::string(name) + " is a share from 0 to 1");
}

// Takes the upper limit from the caller and, like CheckRate, lets an unset value pass and refuses
// NaN. The cast to int makes the message read "60" instead of "60.000000".
void CheckSeconds(const std::optional<double>& seconds, const char* name, double most) {
    if (seconds && !(*seconds >= 0 && *seconds <= most))
        throw ConsoleError(std::string(name) + " is from 0 to " + std::to_string(static_cast<int>(most)) +
                           " seconds");
}

// Checks all the ranges before it looks for the provider or changes a setting, so a command with
// one bad value changes nothing, even if its other values are fine.
Json Config(const Json& args, World&) {
    const auto a = Console::ReadArgs<ConfigArgs>(args);
    CheckRate(a.loadFailureRate, "loadFailureRate");
    CheckRate(a.showFailureRate, "showFailureRate");
    CheckSeconds(a.initDelay, "initDelay", 60);
    CheckSeconds(a.loadDelay, "loadDelay", 60);
    // videoSeconds is a float while the check takes an optional double, so the value is converted
    // with its unset state kept.
    CheckSeconds(a.videoSeconds ? std::optional<double>(*a.videoSeconds) : std::nullopt, "videoSeconds", 600);
    auto* provider = Manager().localProvider();
    if (provider == nullptr)
        throw ConsoleError("the ad network is not running");
    // Works on a copy that starts from the current settings; only the given fields are
    // overwritten, and SetConfig then hands the whole set over in one call.
    auto config = provider->config();
    if (a.initDelay)
        config.initDelay = *a.initDelay;
    if (a.loadDelay)
        config.loadDelay = *a.loadDelay;
    if (a.loadFailureRate)
        config.loadFailureRate = *a.loadFailureRate;
    if (a.showFailureRate)
        config.showFailureRate = *a.showFailureRate;
    if (a.seed)
        config.seed = *a.seed;
    if (a.videoSeconds)
        config.videoSeconds = *a.videoSeconds;
    provider->SetConfig(config);
    return Json{{"provider", Engine::ToJson(config)}};
}

// Shared guard of Finish and Skip: it throws unless an overlay exists and is playing, so both can
// use the reference without a check of their own.
Engine::Ads::AdVideoOverlay& PlayingOverlay() {
    auto* overlay = Manager().overlay();
    if (overlay == nullptr || !overlay->isPlaying())
        throw ConsoleError("no video is playing");
    return *overlay;
}

Json Finish(const Json&, World&) {
    PlayingOverlay().Complete();
    return Json{{"finished", true}};
}

Json Skip(const Json&, World&) {
    PlayingOverlay().Skip();
    return Json{{"skipped", true}};
}

struct WaitArgs {
    std::string placementKey;
    std::string until = "available";  // or "playing"
    double timeout = 5;               // real seconds
    template <class V>
    void Visit(V& v) {
        v("placementKey", placementKey);
        v("until", until);
        v("timeout", timeout);
    }
};

// The network answers on its own thread in real time. This waits for its answer without moving the game
// (so a script stays the same frame for frame), stepping a frame only where the game must act first: once the
// network is ready, a frame to set up the placements and one to start them; once for the overlay to take up
// a video that is shown. The hand-over to
// the buttons then takes the script's next frames (0.05 s a key).
Json Wait(const Json& args, World& world) {
    const auto a = Console::ReadArgs<WaitArgs>(args);
    if (a.until != "available" && a.until != "playing")
        throw ConsoleError("until is \"available\" or \"playing\"");
    // Zero, negative and NaN timeouts are refused, and the upper limit keeps a script from
    // blocking for more than about a minute.
    if (!(a.timeout > 0 && a.timeout <= 60))
        throw ConsoleError("timeout is from 0 to 60 seconds");
    RewardedVideoManager& manager = Manager();
    // A misspelt key fails at once here; otherwise it would never become available and the command
    // would run into its timeout.
    if (!a.placementKey.empty() && manager.FindPlacementDefinition(a.placementKey) == nullptr)
        throw ConsoleError("no placement \"" + a.placementKey + "\"");
    // In this mode the manager answers for the network itself and a defined placement is available
    // at once, so there is nothing to wait for, whatever "until" says.
    if (manager.developmentEnvironment)
        return Json{{"frames", 0}};
    auto* provider = manager.localProvider();
    if (provider == nullptr)
        throw ConsoleError("the ad network is not running");
    // Without a key: every placement.
    const auto available = [&] {
        if (!a.placementKey.empty())
            return manager.IsRewardedVideoAvailable(a.placementKey);
        // No definitions, or an empty list, count as available, since there is no placement left
        // to wait for.
        const auto* definitions = manager.placementDefinitions.Get();
        if (definitions == nullptr)
            return true;
        for (const auto& definition : *definitions)
            if (!manager.IsRewardedVideoAvailable(definition.placementKey))
                return false;
        return true;
    };
    // Measured on the steady clock, not in world time, because world time stands still while no
    // frame is stepped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(a.timeout);
    int frames = 0;
    // A fixed step of 1/60 s makes each counted frame advance the world by the same amount,
    // however long the real wait was.
    const auto step = [&] {
        world.Step(1.0 / 60);
        ++frames;
    };
    for (;;) {
        // Tested before the deadline, so an answer that has arrived counts even when the time has
        // just run out, and a condition already met costs no frame here.
        if (a.until == "playing" ? provider->shownVideo().has_value() : available())
            break;
        if (std::chrono::steady_clock::now() > deadline)
            throw ConsoleError("still waiting after " + std::to_string(a.timeout) + " s");
        const auto& videos = manager.rewardedVideos();
        // True while a video component exists whose ad object has not been made. References that
        // no longer lead to a component are passed over.
        const bool starting = std::any_of(videos.begin(), videos.end(), [](const auto& video) {
            return video.Get() != nullptr && !video->started();
        });
        // Initialising is the network's own business: only its answer needs the game to move.
        if (manager.stage() == RewardedVideoManager::kReady ||
            (manager.stage() == RewardedVideoManager::kPlacementsSetUp && starting))
            step();
        else
            std::this_thread::yield();
    }
    // The loop ends as soon as the provider reports a shown video, which can be before the overlay
    // has noticed it; a single frame is given for that, and none if it is already playing.
    if (a.until == "playing" && (manager.overlay() == nullptr || !manager.overlay()->isPlaying()))
        step();
    return Json{{"frames", frames}};
}

// Registers the five commands and returns true only if every registration succeeded.
bool RegisterAll() {
    bool ok = Console::Register(
        "ads", "The rewarded-video placements, the ad network and the video on screen: {\"cmd\":\"ads\"}.",
        List);
    // &= does not short-circuit as && would, so a failed registration does not keep the later
    // commands from being registered.
    ok &= Console::Register("ads.config",
                            "Sets the local ad network (any of initDelay, loadDelay, loadFailureRate, "
                            "showFailureRate, seed, videoSeconds): {\"cmd\":\"ads.config\",\"loadDelay\":0}.",
                            Config);
    ok &= Console::Register("ads.finish", "Watches the playing video to its end: {\"cmd\":\"ads.finish\"}.",
                            Finish);
    ok &= Console::Register("ads.skip", "Skips the playing video (no reward): {\"cmd\":\"ads.skip\"}.", Skip);
    ok &= Console::Register(
        "ads.wait",
        "Steps frames until a placement's video (every placement's, without a key) is available, or "
        "until a video plays: "
        "{\"cmd\":\"ads.wait\",\"placementKey\":\"booster\"} or {\"cmd\":\"ads.wait\","
        "\"until\":\"playing\"}.",
        Wait);
    return ok;
}

// The initialiser is what runs RegisterAll, during static initialisation; the value itself is not
// read, hence the attribute.
[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
