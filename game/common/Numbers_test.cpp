/*
 * Tables of inputs and expected results for the number and text helpers, aimed at the spots where
 * a small change would alter what is displayed. They cover the suffix limit, rounding of values
 * that binary cannot hold exactly, and placeholder replacement. The helpers under test keep no
 * changing state, so cases can be added in any order.
 */
#include "game/common/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Modules::Game::Common::Classes {
namespace {

TEST(Numbers, SuffixTableRunsFromEmptyToBz) {
    const auto& s = Numbers::niceNumberSuffixs;
    ASSERT_EQ(s.size(), 57u);
    const std::pair<std::size_t, std::string> expected[] = {
        {0, ""},   {1, "k"},  {2, "M"},   {3, "B"},   {4, "T"},
        {5, "aa"}, {6, "ab"}, {30, "az"}, {31, "ba"}, {56, "bz"},
    };
    for (const auto& [index, suffix] : expected) EXPECT_EQ(s[index], suffix) << "index " << index;
    for (std::size_t i = 5; i < s.size(); ++i) {
        EXPECT_EQ(s[i].size(), 2u);
        // The 26 pairs starting with 'a' fill indexes 5 to 30, so 'b' starts at 31 and ends at 56.
        EXPECT_EQ(s[i][0], i < 31 ? 'a' : 'b');
        EXPECT_EQ(s[i][1], static_cast<char>('a' + (i - 5) % 26));
    }
}

TEST(Numbers, NiceNumberTable) {
    struct Case {
        double input;
        const char* want;
    };
    // 999999 is divided once to 999.999, which ends the loop, and only then rounds to 1000. -0.004
    // rounds to 0 but keeps its minus, because the sign is taken from the input. 1e171 uses up all
    // 56 steps and still has 1000 left.
    const Case cases[] = {
        {0, "0 "},        {5, "5 "},         {999.999, "1000 "},  // never reached 1000 before rounding
        {1000, "1 k"},    {1234, "1.23 k"},  {999999, "1000 k"},  // divided before rounding, so no step to M
        {1.5e6, "1.5 M"}, {-2500, "-2.5 k"}, {-0.004, "-0 "},    {1e15, "1 aa"},
        {1e168, "1 bz"},  {1e170, "100 bz"}, {1e171, "1000 bz"},  // no suffix beyond bz
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Numbers::NiceNumber(c.input), c.want) << "input " << c.input;
        EXPECT_EQ(Numbers::ToNiceNumber(c.input), c.want) << "input " << c.input;
    }
}

TEST(Numbers, NiceNumberRoundsHalfAwayFromZeroAsTheDigitsRead) {
    struct Case {
        double input;
        const char* want;
    };
    // At 15 significant digits 1.005 reads 1.00500000000000, so its third decimal is a 5 and
    // rounds up. 0.995 carries through both nines and gains a leading 1. 1e300 is left with 1e132
    // after 56 divisions. -0.0 is neither above nor below zero, so it gets no minus.
    const Case cases[] = {
        {0.125, "0.13 "},  // an exact binary half
        {-0.125, "-0.13 "},
        {1.005, "1.01 "},  // stored just below 1.005
        {2675, "2.68 k"},  // 2.675 after the division, also stored just below
        {0.994, "0.99 "},
        {0.995, "1 "},
        {12.1, "12.1 "},
        {1e300,
         "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000 bz"},
        {-0.0, "0 "},
    };
    for (const auto& c : cases) EXPECT_EQ(Numbers::NiceNumber(c.input), c.want) << "input " << c.input;
}

TEST(Numbers, SafeFormatReplacesOnlyIndexesItHasArgumentsFor) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
        std::string want;
    };
    // Replacement goes by argument index, not by position in the text, and an empty argument list
    // leaves the text as it is.
    const Case cases[] = {
        {"{0} of {1}", {"3", "5"}, "3 of 5"},
        {"{1} before {0}, again {1}", {"a", "b"}, "b before a, again b"},
        {"{0} {1} {2}", {"a", "b"}, "a b {2}"},
        {"", {"a"}, ""},
        {"no placeholder 0}", {"a"}, "no placeholder 0}"},
        {"{0}{0}", {"{0}"}, "{0}{0}"},  // the inserted text is not scanned again for the same index
        {"{0}", {}, "{0}"},
    };
    for (const auto& c : cases) EXPECT_EQ(Numbers::SafeFormat(c.text, c.args), c.want) << c.text;
}

TEST(Numbers, SafeFormatTurnsValuesIntoText) {
    // These calls take the variadic form, which turns each value into text before handing the list
    // to the other overload; a bool reads "True".
    EXPECT_EQ(Numbers::SafeFormat("{0} x {1} = {2} ({3})", 3, 2.5, 7.5f, true), "3 x 2.5 = 7.5 (True)");
    EXPECT_EQ(Numbers::SafeFormat("{1}{0}", std::string("a"), "b"), "ba");
}

TEST(Numbers, MakeSaneZeroesOnlyNonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Numbers::MakeSane(std::nan("")), 0.0);
    EXPECT_EQ(Numbers::MakeSane(inf), 0.0);
    EXPECT_EQ(Numbers::MakeSane(-inf), 0.0);
    EXPECT_EQ(Numbers::MakeSane(-12.5), -12.5);
    EXPECT_EQ(Numbers::MakeSane(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
}

TEST(Numbers, RoundUpGoesToTheNextStepAbove) {
    struct Case {
        double number;
        int places;
        double want;
    };
    // 1.231 scales to 123.1 and goes up to 124. For negative numbers up means towards zero: -123.9
    // becomes -123. With -2 places 1234 scales to 12.34, then 13, giving 1300.
    const Case cases[] = {
        {1.231, 2, 1.24}, {1.2, 0, 2}, {-1.239, 2, -1.23}, {1234, -2, 1300}, {5, 2, 5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Numbers::RoundUp(c.number, c.places), c.want) << c.number << " to " << c.places;
    }
}

}  // namespace
}  // namespace Modules::Game::Common::Classes
