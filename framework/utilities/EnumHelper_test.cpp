/*
 * Checks the text lookup on three enumerations: a scoped one with gaps, an unscoped one and one
 * without a list. The lookup results are checked at run time, the DescribedEnum concept at compile
 * time.
 */
#include "framework/utilities/EnumHelper.h"

#include <gtest/gtest.h>

namespace Modules::Framework::Utilities {
namespace {

// Acacia skips to 7 so that a value cannot be confused with a position in the list, and Unlisted
// is a real enumerator that is left out of the list on purpose.
enum class Flavour { Clover = 0, Heather = 1, Acacia = 7, Unlisted = 9 };
enum Plain { PlainOne, PlainTwo };
enum class Undescribed { A };

}  // namespace

// The unnamed namespace is closed around the specialisations because they must stand in a
// namespace that encloses the primary template.
template <>
struct EnumStrings<Flavour> {
    static constexpr EnumString<Flavour> members[] = {
        {Flavour::Clover, "Clover", "clover_honey"},
        {Flavour::Heather, "Heather"},
        {Flavour::Acacia, "Acacia", ""},  // an empty value is still a value
    };
};

template <>
struct EnumStrings<Plain> {
    static constexpr EnumString<Plain> members[] = {{PlainOne, "PlainOne"}, {PlainTwo, "PlainTwo", "two"}};
};

namespace {

TEST(EnumHelper, GetStringValuePrefersTheAttachedValueOverTheName) {
    EXPECT_EQ(EnumHelper::GetStringValue(Flavour::Clover), "clover_honey");
    EXPECT_EQ(EnumHelper::GetStringValue(Flavour::Heather), "Heather");
    EXPECT_EQ(EnumHelper::GetStringValue(Flavour::Acacia), "");
    EXPECT_EQ(EnumHelper::GetStringValue(PlainOne), "PlainOne");
    EXPECT_EQ(EnumHelper::GetStringValue(PlainTwo), "two");
}

TEST(EnumHelper, UnlistedValueComesBackAsItsNumber) {
    EXPECT_EQ(EnumHelper::GetStringValue(Flavour::Unlisted), "9");
    // No enumerator has the value 42, but the cast is well defined because a scoped enumeration
    // has int beneath it by default.
    EXPECT_EQ(EnumHelper::GetStringValue(static_cast<Flavour>(42)), "42");
}

static_assert(DescribedEnum<Flavour>);
static_assert(!DescribedEnum<Undescribed>);  // no list: GetStringValue does not compile for it

}  // namespace
}  // namespace Modules::Framework::Utilities
