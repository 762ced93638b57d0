/*
 * Stamps each analytics call with the clock's Unix time, fills an AnalyticsEventLine and appends
 * it as JSON. Fields that a call leaves alone keep their defaults, so an "initialize" line has
 * status 0 and an empty statusName, not "Undefined".
 */
#include "engine/analytics/LocalAnalyticsService.h"

#include <utility>

#include "engine/core/UnixClock.h"
#include "engine/data/Json.h"

namespace Engine {

LocalAnalyticsService::LocalAnalyticsService(std::optional<std::filesystem::path> folder)
    : file_(std::move(folder), kFileName) {}

void LocalAnalyticsService::Initialize() {
    AnalyticsEventLine line;
    line.time = UnixClock::Now();
    line.call = "initialize";
    file_.Append(ToJson(line));
}

void LocalAnalyticsService::AddProgressionEvent(AnalyticsProgressionStatus status,
                                                const std::string& progression) {
    AnalyticsEventLine line;
    line.time = UnixClock::Now();
    line.call = "progression";
    line.status = static_cast<std::int32_t>(status);
    line.statusName = AnalyticsProgressionStatusName(status);
    line.progression = progression;
    file_.Append(ToJson(line));
}

}  // namespace Engine
