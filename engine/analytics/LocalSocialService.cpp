/*
 * Passes each social call through Write, which stamps the time and appends one JSON line.
 * ActivateApp and LogAppEvent write theirs whether or not Initialize came before.
 */
#include "engine/analytics/LocalSocialService.h"

#include <utility>

#include "engine/core/UnixClock.h"
#include "engine/data/Json.h"

namespace Engine {

LocalSocialService::LocalSocialService(std::optional<std::filesystem::path> folder)
    : file_(std::move(folder), kFileName) {}

void LocalSocialService::Write(const std::string& call, const std::string& eventName, double valueToSum,
                               const Parameters& parameters) {
    SocialEventLine line;
    line.time = UnixClock::Now();
    line.call = call;
    line.eventName = eventName;
    line.valueToSum = valueToSum;
    line.parameters = parameters;
    file_.Append(ToJson(line));
}

void LocalSocialService::Initialize(std::function<void()> onComplete) {
    Write("initialize", "", 0, {});
    // Set before the callback, so that IsInitialized is already true inside it. An empty function
    // is skipped, because calling one would throw.
    initialized_ = true;
    if (onComplete)
        onComplete();
}

void LocalSocialService::ActivateApp() {
    Write("activateApp", kActivateAppEvent, 0, {});
}

void LocalSocialService::LogAppEvent(const std::string& eventName, double valueToSum,
                                     const Parameters& parameters) {
    Write("logAppEvent", eventName, valueToSum, parameters);
}

}  // namespace Engine
