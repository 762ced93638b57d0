#include "game/common/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Modules::Game::Common::Classes {

namespace {

std::array<std::string, 57> MakeSuffixes() {
    std::array<std::string, 57> s{"", "k", "M", "B", "T"};
    std::size_t i = 5;
    for (const char first : {'a', 'b'}) {
        for (char second = 'a'; second <= 'z'; ++second) s[i++] = std::string{first, second};
    }
    return s;
}

// Prints m (finite, >= 0) with at most two fraction digits, trailing zeros and point dropped. Rounding works
// on the 15 significant digits of the value, half away from zero, so that an amount that reads as 1.005
// shows as 1.01 even though its binary value lies a hair below.
std::string FormatTwoDecimals(double m) {
    // "d.dddddddddddddde+XX", as printf's %.14e writes it (every delivery's number shows one).
    char buf[32] = {};
    std::to_chars(buf, buf + sizeof buf - 1, m, std::chars_format::scientific, 14);
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, buf + 16);
    const int exponent = std::atoi(buf + 17);

    // pointPos: how many of `digits` stand before the decimal point.
    int pointPos = exponent + 1;
    if (pointPos < 0) {
        digits.insert(0, static_cast<std::size_t>(-pointPos), '0');
        pointPos = 0;
    }
    if (pointPos > static_cast<int>(digits.size()))
        digits.append(pointPos - digits.size(), '0');

    const std::size_t keep = static_cast<std::size_t>(pointPos) + 2;
    if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            std::size_t k = keep;
            while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
            if (k == 0) {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            } else {
                ++digits[k - 1];
            }
        }
    }

    std::string whole = digits.substr(0, static_cast<std::size_t>(pointPos));
    const auto firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    std::string fraction = digits.substr(static_cast<std::size_t>(pointPos));
    const auto lastNonZero = fraction.find_last_not_of('0');
    fraction = lastNonZero == std::string::npos ? "" : fraction.substr(0, lastNonZero + 1);
    return fraction.empty() ? whole : whole + "." + fraction;
}

}  // namespace

const std::array<std::string, 57> Numbers::niceNumberSuffixs = MakeSuffixes();

std::string Numbers::NiceNumber(double n) {
    const int sign = n > 0 ? 1 : (n < 0 ? -1 : 0);
    double m = std::fabs(n);
    std::size_t i = 0;
    while (m >= 1000) {
        if (i + 1 >= niceNumberSuffixs.size())
            break;
        ++i;
        m /= 1000;
    }
    // Callers sanitise with MakeSane; should a NaN or infinity slip through it still prints as a word.
    const std::string number = std::isfinite(m) ? FormatTwoDecimals(m) : Engine::ToText(m);
    return std::string(sign < 0 ? "-" : "") + number + " " + niceNumberSuffixs[i];
}

std::string Numbers::SafeFormat(const std::string& text, const std::vector<std::string>& args) {
    if (text.empty() || text.find('{') == std::string::npos)
        return text;
    std::string result = text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        for (auto pos = result.find(placeholder); pos != std::string::npos;
             pos = result.find(placeholder, pos + args[i].size())) {
            result.replace(pos, placeholder.size(), args[i]);
        }
    }
    return result;
}

double Numbers::MakeSane(double f) {
    return std::isfinite(f) ? f : 0.0;
}

double Numbers::RoundUp(double number, int decimalPlaces) {
    const double scale = std::pow(10.0, decimalPlaces);
    return std::ceil(number * scale) / scale;
}

}  // namespace Modules::Game::Common::Classes
