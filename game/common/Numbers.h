#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace Modules::Game::Common::Classes {

// Number and text helpers shared by every screen that shows an amount.
class Numbers {
public:
    // Suffix for each thousands-step: index k stands for 1000^k. Ends at "bz"; larger values keep "bz".
    static const std::array<std::string, 57> niceNumberSuffixs;

    // The display form of every amount on screen.
    static std::string ToNiceNumber(double value) { return NiceNumber(value); }

    // At most two decimals (point as separator, half away from zero), one space, then the thousands suffix:
    // 1234 -> "1.23 k", 5 -> "5 " (the space stays even when the suffix is empty).
    static std::string NiceNumber(double n);

    // Replaces each "{i}" for i = 0 .. args.size() - 1 with args[i], one index after the other. Other
    // placeholders stay as written, so a text with too few arguments never fails.
    static std::string SafeFormat(const std::string& text, const std::vector<std::string>& args);

    // Convenience form: each value is turned into text as the game's messages show it.
    template <class... Args>
    requires(sizeof...(Args) > 0) static std::string
        SafeFormat(const std::string& text, const Args&... args) {
        return SafeFormat(text, std::vector<std::string>{Engine::ToText(args)...});
    }

    // 0 for NaN and infinities, else f.
    static double MakeSane(double f);

    // ceil(number * 10^decimalPlaces) / 10^decimalPlaces.
    static double RoundUp(double number, int decimalPlaces);
};

}  // namespace Modules::Game::Common::Classes
