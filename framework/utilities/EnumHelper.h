#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Text.h"

namespace Modules::Framework::Utilities {

// One member of an enumeration as text: its name and, optionally, the string value attached to it.
template <class E>
struct EnumString {
    E value;
    std::string_view name;
    std::optional<std::string_view> stringValue = std::nullopt;
};

// C++ has no attributes that code can read back, so an enumeration that wants text for its members
// specialises EnumStrings next to its declaration and lists them:
//
//     template <>
//     struct EnumStrings<CountryCode> {
//         static constexpr EnumString<CountryCode> members[] = {
//             {CountryCode::Germany, "Germany", "DE"},
//             {CountryCode::Austria, "Austria"},  // no string value: its name is used
//         };
//     };
//
// The primary template is left undefined, so asking for text of an enumeration without a list fails to
// compile instead of printing nothing.
template <class E>
struct EnumStrings;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    EnumStrings<E>::members;
};

class EnumHelper {
public:
    // The string value attached to the member, else the member's name. A value that is no listed member
    // (a number cast into the enumeration) comes back as its number.
    template <DescribedEnum E>
    static std::string GetStringValue(E value) {
        for (const EnumString<E>& member : EnumStrings<E>::members) {
            if (member.value == value)
                return std::string(member.stringValue.value_or(member.name));
        }
        return Engine::ToText(value);
    }
};

}  // namespace Modules::Framework::Utilities
