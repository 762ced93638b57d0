/*
 * Checks ToIso against a table of hand-worked points, including negative and fractional ones.
 */
#include "framework/utilities/IsometricHelper.h"

#include <gtest/gtest.h>

namespace Modules::Framework::Utilities {
namespace {

TEST(IsometricHelper, ToIsoIsXPlusTwoYAndTwoYMinusX) {
    struct Case {
        Engine::Vec2 screen;
        Engine::Vec2 want;
    };
    // For (-2, 0.5) the code computes (-4 + 2) / 2 = -1 and (2 + 4) / 2 = 3.
    const Case cases[] = {
        {{0, 0}, {0, 0}}, {{1, 0}, {1, -1}},     {{0, 1}, {2, 2}},
        {{1, 1}, {3, 1}}, {{-2, 0.5f}, {-1, 3}}, {{0.5f, 0.25f}, {1, 0}},  // one tile step
    };
    for (const auto& c : cases) {
        const Engine::Vec2 iso = IsometricHelper::ToIso(c.screen);
        EXPECT_FLOAT_EQ(iso.x, c.want.x) << c.screen.x << "," << c.screen.y;
        EXPECT_FLOAT_EQ(iso.y, c.want.y) << c.screen.x << "," << c.screen.y;
    }
}

}  // namespace
}  // namespace Modules::Framework::Utilities
