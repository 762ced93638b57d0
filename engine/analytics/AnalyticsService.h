#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// The analytics SDK's own numbering of a progression's status.
enum class AnalyticsProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* AnalyticsProgressionStatusName(AnalyticsProgressionStatus status);

// What the game asks of the analytics SDK: progression events (a step of the player's progress started,
// completed or failed).
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual void AddProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression) = 0;
};

}  // namespace Engine
