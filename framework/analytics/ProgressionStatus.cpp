/*
 * Translates both game-side status enums into the SDK's through one shared switch, so the two must
 * keep the same numbering.
 */
#include "framework/analytics/ProgressionStatus.h"

namespace Modules::Framework::Analytics {

namespace {

Engine::AnalyticsProgressionStatus Map(std::int32_t status) {
    switch (status) {
        case 0:
            return Engine::AnalyticsProgressionStatus::Start;
        case 1:
            return Engine::AnalyticsProgressionStatus::Complete;
        case 2:
            return Engine::AnalyticsProgressionStatus::Fail;
        // An enum variable can hold a number that has no enumerator, such as 3; it is reported as
        // Undefined.
        default:
            return Engine::AnalyticsProgressionStatus::Undefined;
    }
}

}  // namespace

Engine::AnalyticsProgressionStatus ToAnalyticsStatus(LevelProgressionStatus status) {
    return Map(static_cast<std::int32_t>(status));
}

Engine::AnalyticsProgressionStatus ToAnalyticsStatus(ProgressionStatus status) {
    return Map(static_cast<std::int32_t>(status));
}

}  // namespace Modules::Framework::Analytics
