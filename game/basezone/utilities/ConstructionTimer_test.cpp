/*
 * Pins the edges of the timer helpers: negative time, whole days, and a span that is not running
 * or empty.
 */
#include "game/basezone/utilities/ConstructionTimer.h"

#include <gtest/gtest.h>

namespace Modules::Game::BaseZone::Utilities {
namespace {

TEST(ConstructionTimer, RemainingTimeReadsHoursWithinTheDayMinutesAndSeconds) {
    // 2147483647 seconds are 24855 whole days, which are dropped, plus 11647 seconds: 3 h, 14 min
    // and 7 s.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},    {-30, "00:00:00"},   {59, "00:00:59"},         {600, "00:10:00"},
        {3661, "01:01:01"}, {86399, "23:59:59"}, {86400 + 61, "00:01:01"}, {2147483647, "03:14:07"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ConstructionTimer::FormatRemaining(seconds), text) << seconds;
}

TEST(ConstructionTimer, ProgressRunsFromZeroToOneAndStaysThere) {
    // The raw ratio is -0.5 at 50 and 3 at 400, so these checks reach both ends of the clamp.
    EXPECT_FLOAT_EQ(ConstructionTimer::Progress(100, 200, 50), 0.0f);
    EXPECT_FLOAT_EQ(ConstructionTimer::Progress(100, 200, 125), 0.25f);
    EXPECT_FLOAT_EQ(ConstructionTimer::Progress(100, 200, 400), 1.0f);
    // A construction of no length (past the last authored row) is complete, not undefined.
    EXPECT_FLOAT_EQ(ConstructionTimer::Progress(100, 100, 100), 1.0f);
}

}  // namespace
}  // namespace Modules::Game::BaseZone::Utilities
