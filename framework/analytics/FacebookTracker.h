#pragma once

#include <cstdint>
#include <string>

#include "framework/analytics/AnalyticsTracker.h"
#include "framework/analytics/FacebookEventName.h"

namespace Modules::Framework::Analytics {

// Sends one standard app event to the social network, with a value to sum of 1 and no parameters.
class FacebookTracker : public AnalyticsTracker {
public:
    FacebookEventName eventName = FacebookEventName::AchievedLevel;

    const std::string& eventNameMapped() const { return FacebookEventNameMapped(eventName); }
    // The social manager is there, set up, and the player has not opted out.
    bool ShouldTrack() const;

    template <class V>
    void Visit(V& v) {
        AnalyticsTracker::Visit(v);
        v("eventName", eventName);
    }

protected:
    void Send() const;
};

class FacebookTrackerVoid : public FacebookTracker {
public:
    void Track() const;
};

// Sends only for the value it reports.
class FacebookTrackerInt : public FacebookTracker {
public:
    std::int32_t trackValue = 0;

    void Track(std::int32_t value) const;

    template <class V>
    void Visit(V& v) {
        FacebookTracker::Visit(v);
        v("trackValue", trackValue);
    }
};

// Sends only for the value it reports.
class FacebookTrackerString : public FacebookTracker {
public:
    std::string trackValue;

    void Track(const std::string& value) const;

    template <class V>
    void Visit(V& v) {
        FacebookTracker::Visit(v);
        v("trackValue", trackValue);
    }
};

}  // namespace Modules::Framework::Analytics
