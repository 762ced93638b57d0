#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/analytics/JsonLinesFile.h"
#include "engine/analytics/SocialService.h"

namespace Engine {

// One line of "social-events.jsonl". `call` is "initialize", "activateApp" or "logAppEvent"; an app
// activation is the standard app event "fb_mobile_activate_app".
struct SocialEventLine {
    std::int64_t time = 0;  // Unix seconds
    std::string call;
    std::string eventName;
    double valueToSum = 0;
    std::map<std::string, std::string> parameters;

    template <class V>
    void Visit(V& v) {
        v("time", time);
        v("call", call);
        v("eventName", eventName);
        v("valueToSum", valueToSum);
        v("parameters", parameters);
    }
};

// The social SDK of this desktop build: every call becomes one line of "social-events.jsonl" in the folder
// beside the save (in memory without one). Initialising completes at once.
class LocalSocialService : public SocialService {
public:
    static constexpr const char* kFileName = "social-events.jsonl";
    static constexpr const char* kActivateAppEvent = "fb_mobile_activate_app";

    explicit LocalSocialService(std::optional<std::filesystem::path> folder);

    void Initialize(std::function<void()> onComplete) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& eventName, double valueToSum, const Parameters& parameters) override;

    const JsonLinesFile& file() const { return file_; }

private:
    void Write(const std::string& call, const std::string& eventName, double valueToSum,
               const Parameters& parameters);

    JsonLinesFile file_;
    bool initialized_ = false;
};

}  // namespace Engine
