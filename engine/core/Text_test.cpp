/*
 * Checks the text, log, random and clock helpers against small worked cases. Formatting is
 * compared as finished strings, logging through a capture object, and random numbers by running
 * two equally seeded generators side by side. The clock keeps its settings in static functions, so
 * its test must put back what it changes before it ends.
 */
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/UnixClock.h"

namespace Engine {
namespace {

TEST(Format, CompositeItemsTakeArgumentsByIndex) {
    struct Case {
        std::string got;
        std::string want;
    };
    const Case cases[] = {
        {Format("Service not found: {0}", "TutorialManager"), "Service not found: TutorialManager"},
        {Format("{1} before {0}", 1, 2), "2 before 1"},
        {Format("flag {0} {1}", true, false), "flag True False"},
        {Format("{0} {0}", 0.1), "0.1 0.1"},
        {Format("{0}", 1e300), "1E+300"},
        {Format("{0}", -1.0), "-1"},
        {Format("{0}", 12.5f), "12.5"},
        {Format("{{literal}} {0:N2} {0,4}", 7), "{literal} 7 7"},
        {Format("missing {2}", 1), "missing {2}"},
        {Format("unclosed {0", 1), "unclosed {0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Log, CaptureSeesLevelsAndMessages) {
    LogCapture capture;
    Log::Info("a {0}", 1);
    Log::Warning("b {0}", true);
    Log::Error("c");
    EXPECT_EQ(capture.Messages(LogLevel::Info), std::vector<std::string>{"a 1"});
    EXPECT_EQ(capture.Count(LogLevel::Warning, "b True"), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "c"));
    // Draining hands over all three entries and leaves the capture empty.
    EXPECT_EQ(capture.Drain().size(), 3u);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
    Random a(42), b(42);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        sawMax |= (x == 6);
        const float f = a.Range(0.5f, 1.5f);
        // The second generator draws here too, its result unused, so that both stay at the same
        // point of their sequences.
        b.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_TRUE(sawMax);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(UnixClock, FreezeAdvanceAndOffset) {
    UnixClock::Set(1000);
    EXPECT_EQ(UnixClock::Now(), 1000);
    UnixClock::Advance(3600);
    EXPECT_EQ(UnixClock::Now(), 4600);
    UnixClock::Release();
    // With the freeze released, source and offset count again: 50 + 10 = 60.
    UnixClock::SetSource([] { return std::int64_t{50}; });
    UnixClock::SetOffset(10);
    EXPECT_EQ(UnixClock::Now(), 60);
    // Source and offset outlive this test unless they are reset here.
    UnixClock::SetSource(nullptr);
    UnixClock::SetOffset(0);
    EXPECT_GT(UnixClock::Now(), 1700000000);
}

}  // namespace
}  // namespace Engine
