#pragma once

#include <functional>
#include <map>
#include <string>

namespace Engine {

// What the game asks of the social network's SDK: app events for its advertising reports.
class SocialService {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~SocialService() = default;

    // Starts the SDK; `onComplete` runs once it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    // The app came to the front (a start or a return from the background).
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& eventName, double valueToSum,
                             const Parameters& parameters) = 0;
};

}  // namespace Engine
