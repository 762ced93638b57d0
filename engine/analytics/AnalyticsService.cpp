/*
 * Turns a progression status into the word written beside its number in an event line; a value
 * outside the enumerators comes out as "Undefined" too.
 */
#include "engine/analytics/AnalyticsService.h"

namespace Engine {

const char* AnalyticsProgressionStatusName(AnalyticsProgressionStatus status) {
    switch (status) {
        case AnalyticsProgressionStatus::Start:
            return "Start";
        case AnalyticsProgressionStatus::Complete:
            return "Complete";
        case AnalyticsProgressionStatus::Fail:
            return "Fail";
        case AnalyticsProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

}  // namespace Engine
