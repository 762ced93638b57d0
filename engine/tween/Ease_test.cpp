/*
 * Checks EaseValue in three ways: hand-computed values inside the curves, exact results at and
 * beyond the ends, and relations between curves over 101 evenly spaced points. The last two tests
 * walk kAll, so they cover just the curves listed there.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// Kept in step with the enum by hand: a curve missing here skips the end and range checks without
// failing anything.
constexpr Ease kAll[] = {Ease::Linear,   Ease::OutQuad,   Ease::OutBounce,
                         Ease::InBounce, Ease::InOutCirc, Ease::InOutQuart};

// Each `t` lies strictly between 0 and 1, so each case reaches the switch and not the pinned ends.
// InBounce at 0.5 is 1 - 0.765625, the mirrored OutBounce value.
TEST(Ease, KnownPoints) {
    struct Case {
        Ease ease;
        float t;
        double expected;
    };
    // Worked out by hand from the textbook formulas, one point in each piece of the bounce.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::OutQuad, 0.5f, 0.75},
        {Ease::OutQuad, 0.25f, 0.4375},
        {Ease::OutBounce, 0.25f, 0.47265625},  // 7.5625 t²
        {Ease::OutBounce, 0.5f, 0.765625},     // second bounce
        {Ease::OutBounce, 0.8f, 0.94},         // third
        {Ease::OutBounce, 0.95f, 0.98453125},  // last
        {Ease::InBounce, 0.5f, 0.234375},
        {Ease::InOutCirc, 0.5f, 0.5},
        {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75)) / 2},
        {Ease::InOutCirc, 0.75f, (1 + std::sqrt(0.75)) / 2},
        {Ease::InOutQuart, 0.25f, 0.03125},  // 8 t⁴
        {Ease::InOutQuart, 0.5f, 0.5},
        {Ease::InOutQuart, 0.75f, 0.96875},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EndsAreExactAndOutsideIsClamped) {
    for (Ease e : kAll) {
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << static_cast<int>(e);
        // NaN fails the `t > 0` test, so it takes the same branch as a negative `t` and gives 0.
        EXPECT_EQ(EaseValue(e, NAN), 0.0f) << static_cast<int>(e);
    }
}

TEST(Ease, InBounceMirrorsOutBounceAndInOutCurvesAreSymmetric) {
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        EXPECT_NEAR(EaseValue(Ease::InBounce, t), 1 - EaseValue(Ease::OutBounce, 1 - t), 1e-6) << t;
        EXPECT_NEAR(EaseValue(Ease::InOutCirc, t) + EaseValue(Ease::InOutCirc, 1 - t), 1.0, 1e-6) << t;
        EXPECT_NEAR(EaseValue(Ease::InOutQuart, t) + EaseValue(Ease::InOutQuart, 1 - t), 1.0, 1e-6) << t;
        for (Ease e : kAll) {
            const float v = EaseValue(e, t);
            // Only the ends are exact; points between them may stray outside [0, 1] by float
            // rounding, hence the slack.
            EXPECT_GE(v, -1e-6f) << static_cast<int>(e) << " at " << t;
            EXPECT_LE(v, 1 + 1e-6f) << static_cast<int>(e) << " at " << t;
        }
    }
}

}  // namespace
}  // namespace Engine
