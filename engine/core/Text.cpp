/*
 * Turns numbers into text and fills numbered placeholders in format strings. Both ToText overloads
 * take the shortest digits that read back as the same value and choose fixed or exponent notation
 * by magnitude. FormatComposite puts ready-made argument texts in place of items such as {0}, and
 * copies what it cannot resolve instead of failing.
 */
#include "engine/core/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {

// Shortest round-trip digits, then laid out like the game's number text: fixed notation for decimal
// exponents from -5 to 14, otherwise "d.dddE+xx".
std::string ShortestText(double v, int maxFixedExponent) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // -0 compares equal to 0, so only the sign bit tells them apart.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    if (exponent >= -5 && exponent < maxFixedExponent) {
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        return std::string(buf, res.ptr);
    }
    // 1.5e+20 is split into "1.5" and 20 and becomes "1.5E+20"; a one-digit exponent is padded to
    // two.
    std::string mantissa = sci.substr(0, e);
    std::string exp = std::to_string(std::abs(exponent));
    if (exp.size() < 2) exp = "0" + exp;
    return mantissa + "E" + (exponent < 0 ? "-" : "+") + exp;
}

}  // namespace

// With the limit at 15, 1e14 prints as 100000000000000 and 1e15 as 1E+15.
std::string ToText(double v) { return ShortestText(v, 15); }

// Finite values are not widened to double, or 0.1f would print as 0.10000000149011612. Fixed
// notation ends at seven integer digits: 1234567 stays as it is, 1e7 becomes 1E+07.
std::string ToText(float v) {
    if (std::isnan(v) || std::isinf(v) || v == 0) return ShortestText(v, 7);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    if (exponent >= -5 && exponent < 7) {
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        return std::string(buf, res.ptr);
    }
    std::string exp = std::to_string(std::abs(exponent));
    if (exp.size() < 2) exp = "0" + exp;
    return sci.substr(0, e) + "E" + (exponent < 0 ? "-" : "+") + exp;
}

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            const auto close = format.find('}', i);
            if (close == std::string_view::npos) {
                // The brace is never closed, so the rest is copied as it stands.
                out.append(format.substr(i));
                break;
            }
            std::string_view item = format.substr(i + 1, close - i - 1);
            // What follows a comma or colon is dropped: {0:F2} with the argument "3" gives "3".
            const auto cut = item.find_first_of(",:");
            std::string_view indexText = item.substr(0, cut);
            std::size_t index = 0;
            auto [p, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
            // The whole index must be a number within range; {x}, {1x}, or {5} with two arguments,
            // stay in the output as written.
            if (ec == std::errc() && p == indexText.data() + indexText.size() && !indexText.empty() &&
                index < args.size()) {
                out += args[index];
            } else {
                out.append(format.substr(i, close - i + 1));
            }
            // Moves past the item in the format, so braces inside an inserted argument are not
            // expanded.
            i = close;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Engine
