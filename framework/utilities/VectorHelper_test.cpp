/*
 * Tests the circle helpers in three ways: a table of exact points, a long seeded run that checks
 * distances from the centre, and a replay that pins the order of the random draws. Fixed seeds
 * make each run draw the same numbers.
 */
#include "framework/utilities/VectorHelper.h"

#include <gtest/gtest.h>

namespace Modules::Framework::Utilities {
namespace {

TEST(VectorHelper, PointOnCircleStartsAtPlusXAndTurnsCounterClockwise) {
    struct Case {
        Engine::Vec2 center;
        float radius;
        float degree;
        Engine::Vec2 want;
    };
    // A negative radius lands on the opposite side: from (1, 1) with radius -1 at 0 degrees, x is
    // 1 - 1 = 0. RandomPointInCircle depends on this. 450 degrees wraps to 90.
    const Case cases[] = {
        {{0, 0}, 1, 0, {1, 0}},     {{0, 0}, 1, 90, {0, 1}}, {{0, 0}, 2, 180, {-2, 0}},
        {{3, -1}, 2, 270, {3, -3}}, {{1, 1}, -1, 0, {0, 1}}, {{0, 0}, 2, 45, {1.4142135f, 1.4142135f}},
        {{0, 0}, 1, 450, {0, 1}},
    };
    for (const auto& c : cases) {
        const Engine::Vec2 p = VectorHelper::PointOnCircle(c.center, c.radius, c.degree);
        EXPECT_NEAR(p.x, c.want.x, 1e-5f) << c.degree;
        EXPECT_NEAR(p.y, c.want.y, 1e-5f) << c.degree;
    }
}

TEST(VectorHelper, RandomPointsStayOnAndInsideTheCircle) {
    Engine::Random random(99);
    const Engine::Vec2 center{2, -3};
    const float radius = 1.5f;
    float nearest = radius;
    for (int i = 0; i < 2000; ++i) {
        const float on =
            Engine::Vec2::Distance(VectorHelper::RandomPointOnCircle(center, radius, random), center);
        EXPECT_NEAR(on, radius, 1e-4f);
        const float in =
            Engine::Vec2::Distance(VectorHelper::RandomPointInCircle(center, radius, random), center);
        EXPECT_LE(in, radius + 1e-4f);
        nearest = std::min(nearest, in);
    }
    // The distance is the size of the drawn radius, below 0.1 in about one draw of 15, so 2000
    // draws reach it.
    EXPECT_LT(nearest, 0.1f);  // the inner points really spread over the disc
}

TEST(VectorHelper, RandomPointInCircleDrawsRadiusThenAngle) {
    Engine::Random a(5);
    Engine::Random b(5);
    // Swapping these two draws would change the points a given seed yields.
    const float r = b.Range(-3.0f, 3.0f);
    const float degree = b.Range(0.0f, 360.0f);
    const Engine::Vec2 got = VectorHelper::RandomPointInCircle({0, 0}, 3, a);
    const Engine::Vec2 want = VectorHelper::PointOnCircle({0, 0}, r, degree);
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
}

}  // namespace
}  // namespace Modules::Framework::Utilities
