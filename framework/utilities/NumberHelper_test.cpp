/*
 * Tests CountIncremental in two ways: single steps from a table, then whole runs that feed each
 * result back in until the target is reached. The table pins the step sizes and the limits of int;
 * the runs show that the steps add up to an exact arrival.
 */
#include "framework/utilities/NumberHelper.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <utility>

namespace Modules::Framework::Utilities {
namespace {

TEST(NumberHelper, CountIncrementalStepsByTheLargestPowerOfTenBelowTheDistance) {
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr int intMax = std::numeric_limits<int>::max();
    struct Case {
        int from;
        int to;
        int want;
    };
    // From -5 to -500 the distance is 495, so the step is 100 and the result -105. From 3 to -8 it
    // is 11, so the step is 10 and the result -7.
    const Case cases[] = {
        {5, 5, 5},
        {0, 1, 1},
        {0, 10, 1},  // a distance of exactly ten is not more than ten
        {0, 11, 10},
        {0, 101, 100},
        {0, 1001, 1000},
        {0, 10001, 10000},
        {0, 100001, 100000},
        {0, 1000000, 100000},
        {0, 1000001, 1000000},
        {0, 500000000, 1000000},  // a million is the largest step
        {2000000, 0, 1000000},
        {-5, -500, -105},
        {3, -8, -7},
        {1, 0, 0},
        {intMin, intMax, intMin + 1000000},  // the distance does not fit in an int
        {intMax, intMin, intMax - 1000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberHelper::CountIncremental(c.from, c.to), c.want) << c.from << " -> " << c.to;
    }
}

TEST(NumberHelper, CountIncrementalReachesTheTargetWithoutOvershooting) {
    // The run from -7 to 7 takes five steps: 10 to reach 3, then four of 1.
    for (const auto& [from, to] : {std::pair{0, 1234567}, std::pair{98765, -4321}, std::pair{-7, 7}}) {
        int value = from;
        int steps = 0;
        // The cap on steps ends the loop if the counter stalls, so the failure shows in the final
        // comparison instead of as a hang.
        while (value != to && steps < 1000) {
            const int next = NumberHelper::CountIncremental(value, to);
            EXPECT_TRUE(to > from ? (next > value && next <= to) : (next < value && next >= to));
            value = next;
            ++steps;
        }
        EXPECT_EQ(value, to) << from << " -> " << to;
    }
}

}  // namespace
}  // namespace Modules::Framework::Utilities
