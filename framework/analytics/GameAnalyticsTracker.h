#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/analytics/AnalyticsTracker.h"
#include "framework/analytics/ProgressionStatus.h"

namespace Modules::Framework::Analytics {

class GameAnalyticsManager;

// Sends progression events to the analytics service.
class GameAnalyticsTracker : public AnalyticsTracker {
public:
    // The analytics manager is there, set up, and the player has not opted out.
    bool ShouldTrack();

    template <class V>
    void Visit(V& v) {
        AnalyticsTracker::Visit(v);
    }

protected:
    GameAnalyticsManager* Manager();

private:
    Engine::Ref<GameAnalyticsManager> manager_;  // looked up on first use
};

// Reports the levels of `levels` (every level when it is empty) as `eventName` with "{level}" replaced by
// the level in at least three digits: 7 is "007", 1234 stays "1234".
class GameAnalyticsLevelProgressionTracker : public GameAnalyticsTracker {
public:
    std::string eventName;
    std::vector<std::int32_t> levels;

    void Track(std::int32_t level, LevelProgressionStatus status);

    template <class V>
    void Visit(V& v) {
        GameAnalyticsTracker::Visit(v);
        v("eventName", eventName);
        v("levels", levels);
    }
};

// Reports the ids of `progressIds` (every id when it is empty) as `eventName` with "{progressId}" replaced
// by the id.
class GameAnalyticsProgressionTracker : public GameAnalyticsTracker {
public:
    std::string eventName;
    std::vector<std::string> progressIds;

    void Track(const std::string& progressId, ProgressionStatus status);

    template <class V>
    void Visit(V& v) {
        GameAnalyticsTracker::Visit(v);
        v("eventName", eventName);
        v("progressIds", progressIds);
    }
};

// The same tracker under other names, so that up to five can sit on one object.
class GameAnalyticsProgressionTracker01 : public GameAnalyticsProgressionTracker {};
class GameAnalyticsProgressionTracker02 : public GameAnalyticsProgressionTracker {};
class GameAnalyticsProgressionTracker03 : public GameAnalyticsProgressionTracker {};
class GameAnalyticsProgressionTracker04 : public GameAnalyticsProgressionTracker {};

// `text` with every `placeholder` replaced by `value`.
std::string ReplacePlaceholder(std::string text, const std::string& placeholder, const std::string& value);
// A level in at least three digits.
std::string ThreeDigitLevel(std::int32_t level);

}  // namespace Modules::Framework::Analytics
