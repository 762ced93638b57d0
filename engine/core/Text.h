#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// The text form of a value as the game's messages show it: booleans as True or False, floating-point numbers
// in their shortest form that reads back to the same value ("0.1", "12.5", "1E+300").
std::string ToText(double v);
std::string ToText(float v);
inline std::string ToText(bool v) { return v ? "True" : "False"; }
inline std::string ToText(std::string_view v) { return std::string(v); }
inline std::string ToText(const std::string& v) { return v; }
inline std::string ToText(const char* v) { return v ? std::string(v) : std::string(); }
inline std::string ToText(char v) { return std::string(1, v); }
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T v) {
    return std::to_string(v);
}
template <class T>
    requires std::is_enum_v<T>
std::string ToText(T v) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(v));
}

// Fills a composite format: "{0}" takes the text of argument 0 and so on. "{{" and "}}" stand for braces.
// A format item may carry an alignment or format part ("{0,5}", "{0:N2}"), which is ignored. An index with
// no argument is left as written.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatComposite(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace Engine
