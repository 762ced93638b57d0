/*
 * Tests UnixTime::now() by setting the engine's clock to chosen times, and once against the
 * running system clock. The engine clock is shared by the whole process, so the fixture releases
 * it after each test.
 */
#include "framework/utilities/UnixTime.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/UnixClock.h"

namespace Modules::Framework::Utilities {
namespace {

class UnixTimeTest : public ::testing::Test {
protected:
    // Without this a time set by one test would still stand in the next.
    void TearDown() override { Engine::UnixClock::Release(); }
};

TEST_F(UnixTimeTest, FollowsTheEngineClockInWholeSeconds) {
    EXPECT_EQ(UnixTime::epochStart.time_since_epoch().count(), 0);
    Engine::UnixClock::Set(1'700'000'000);
    EXPECT_EQ(UnixTime::now(), 1'700'000'000);
    EXPECT_EQ(UnixTime::now(), 1'700'000'000);  // frozen: no drift between calls
    Engine::UnixClock::Advance(90);
    EXPECT_EQ(UnixTime::now(), 1'700'000'090);
    Engine::UnixClock::Set(-86'400);  // before 1970
    EXPECT_EQ(UnixTime::now(), -86'400);
}

TEST_F(UnixTimeTest, HoldsAtTheEndsOfThe32BitRange) {
    struct Case {
        std::int64_t clock;
        std::int32_t want;
    };
    // The first clock value is the last that fits in 32 bits, and the second is one more. The
    // shifted ones lie far outside, and a plain cast would cut 1 << 40 down to 0.
    const Case cases[] = {
        {2'147'483'647, std::numeric_limits<std::int32_t>::max()},
        {2'147'483'648, std::numeric_limits<std::int32_t>::max()},  // 2038-01-19 03:14:08 UTC
        {std::int64_t{1} << 40, std::numeric_limits<std::int32_t>::max()},
        {-(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        Engine::UnixClock::Set(c.clock);
        EXPECT_EQ(UnixTime::now(), c.want) << c.clock;
    }
}

TEST_F(UnixTimeTest, RunningClockIsNearTheSystemTime) {
    Engine::UnixClock::Release();
    // The engine clock may run at an offset from the system clock, so the offset is added before
    // comparing.
    const auto system =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() +
        Engine::UnixClock::Offset();
    // The two clocks are read one after the other and cut to whole seconds, so a second may turn
    // over in between.
    EXPECT_NEAR(UnixTime::now(), system, 2);
}

}  // namespace
}  // namespace Modules::Framework::Utilities
