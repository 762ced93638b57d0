/*
 * Splits text with colour tags into runs of one colour each, and turns an alignment into a
 * fraction along each axis. ColorRuns scans left to right with a stack of colours, the base colour
 * at its bottom, and has ParseColor read the value of an opening tag; what fails to parse stays in
 * the output as text. StripColorTags joins the texts of those runs, so both agree on what counts
 * as a tag.
 */
#include "engine/ui/Text.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/data/ComponentRegistry.h"

namespace Engine {

APIARY_REGISTER_COMPONENT(Text);

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    const std::size_t width = shortForm ? 1 : 2;
    // Three or six digits leave the fourth channel at 1, so such a colour is opaque.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t i = 0; i * width < hex.size(); ++i) {
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int d = HexDigit(hex[i * width + k]);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + d;
        }
        // In "f80" the digits become 15 * 17 = 255, 8 * 17 = 136 and 0, the same as "ff8800".
        if (shortForm)
            value *= 17;  // "f" means "ff"
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ParseColor(std::string_view value) {
    // Quotes come off only as a matching pair; the size check keeps a lone quote from counting as
    // both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#')
        return ParseHex(value.substr(1));
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
    };
    for (const auto& [name, color] : kNames) {
        if (value == name)
            return color;
    }
    return std::nullopt;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

Vec2 Text::AlignmentFractions(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    // Relies on the enum running row by row from the upper left, three to a row: MiddleRight is 5,
    // so 5 % 3 = 2 gives x = 1 and 5 / 3 = 1 gives y = 0.5.
    return {static_cast<float>(index % 3) / 2.0f, 1.0f - static_cast<float>(index / 3) / 2.0f};
}

std::vector<Text::Run> Text::ColorRuns(std::string_view text, Color base) {
    std::vector<Run> runs;
    std::vector<Color> stack{base};
    std::string current;
    const auto flush = [&] {
        if (current.empty())
            return;
        // Equal neighbours are merged, so "a<color=red></color>b" is the single run "ab".
        if (!runs.empty() && runs.back().color == stack.back()) {
            runs.back().text += current;
        } else {
            runs.push_back({std::move(current), stack.back()});
        }
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                if (auto c = ParseColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    // Flushed before the push, because the text so far belongs to the colour now
                    // on top.
                    flush();
                    // Scales by the base alpha, not the enclosing tag's, so nested tags do not
                    // fade each other.
                    c->a *= base.a;
                    stack.push_back(*c);
                    i += end + 1;
                    continue;
                }
            }
        } else if (rest.starts_with(kClose) && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += kClose.size();
            continue;
        }
        // Takes one character only, so the scan goes on inside a failed tag: in
        // "<color=<color=red>x" the first "<color=" is kept as text and the second colours the x.
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string Text::StripColorTags(std::string_view text) {
    std::string out;
    for (const Run& r : ColorRuns(text, Color::White())) out += r.text;
    return out;
}

}  // namespace Engine
