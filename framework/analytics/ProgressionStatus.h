#pragma once

#include <cstdint>
#include <string>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Event.h"

namespace Modules::Framework::Analytics {

// How far a reported step of the player's progress got.
enum class LevelProgressionStatus : std::int32_t { Start = 0, Complete = 1, Fail = 2 };
enum class ProgressionStatus : std::int32_t { Start = 0, Complete = 1, Fail = 2 };

// The analytics SDK numbers its statuses from 1.
Engine::AnalyticsProgressionStatus ToAnalyticsStatus(LevelProgressionStatus status);
Engine::AnalyticsProgressionStatus ToAnalyticsStatus(ProgressionStatus status);

// The event types that the progression trackers are bound to.
using LevelProgressionEvent = Engine::Event<std::int32_t, LevelProgressionStatus>;
using ProgressionEvent = Engine::Event<std::string, ProgressionStatus>;

}  // namespace Modules::Framework::Analytics
