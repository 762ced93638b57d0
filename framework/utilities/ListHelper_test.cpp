#include "framework/utilities/ListHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace Modules::Framework::Utilities {
namespace {

TEST(ListHelper, ShortListsDrawNothing) {
    const std::uint32_t seed = 1234;
    Engine::Random reference(seed);
    const std::uint32_t firstDraw = reference.NextUInt();

    ListHelper::rng().Seed(seed);
    std::vector<std::string> one{"only"};
    ListHelper::Shuffle(one);
    std::vector<int> none;
    ListHelper::Shuffle(none);

    EXPECT_EQ(one, std::vector<std::string>{"only"});
    EXPECT_EQ(ListHelper::rng().NextUInt(), firstDraw);  // generator untouched
}

TEST(ListHelper, SeededShuffleIsARepeatablePermutation) {
    std::vector<int> original(50);
    std::iota(original.begin(), original.end(), 0);

    ListHelper::rng().Seed(42);
    std::vector<int> first = original;
    ListHelper::Shuffle(first);
    ListHelper::rng().Seed(42);
    std::array<int, 50> second{};
    std::copy(original.begin(), original.end(), second.begin());
    ListHelper::Shuffle(second);

    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));
    EXPECT_NE(first, original);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin()));  // same seed, same order
}

// Every ordering must be reachable and equally likely, staying in place included; an off-by-one in the
// draw (never j = k, or past the end) shows up as missing or lopsided orderings.
TEST(ListHelper, AllOrderingsOfThreeComeUpEvenly) {
    ListHelper::rng().Seed(7);
    std::map<std::string, int> counts;
    const int trials = 6000;
    for (int t = 0; t < trials; ++t) {
        std::string s = "abc";
        ListHelper::Shuffle(s);
        ++counts[s];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, n] : counts) {
        EXPECT_GT(n, 850) << order;
        EXPECT_LT(n, 1150) << order;
    }
}

}  // namespace
}  // namespace Modules::Framework::Utilities
