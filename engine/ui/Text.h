#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

// A piece of text on a canvas. Colour tags stay in the string as written ("<color=#ff0000>12</color> honey")
// and colour the part they enclose; measuring and searching use the text without them.
//
// The text sits in its rectangle by `alignment`, one line per "\n" and, with `wrap`, broken at spaces to fit
// the width. With `bestFit` a text that would not fit its rectangle is drawn smaller, down to `minFontSize`
// (never larger than `fontSize`). An outline (drawn around the glyphs, under them) and a shadow (the glyphs
// again, offset, under everything) show where their colours have alpha.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    static constexpr std::array<std::pair<Alignment, std::string_view>, 9> kAlignmentNames{{
        {Alignment::UpperLeft, "UpperLeft"},
        {Alignment::UpperCenter, "UpperCenter"},
        {Alignment::UpperRight, "UpperRight"},
        {Alignment::MiddleLeft, "MiddleLeft"},
        {Alignment::MiddleCenter, "MiddleCenter"},
        {Alignment::MiddleRight, "MiddleRight"},
        {Alignment::LowerLeft, "LowerLeft"},
        {Alignment::LowerCenter, "LowerCenter"},
        {Alignment::LowerRight, "LowerRight"},
    }};
    // Where along each axis an alignment puts the text: 0 left or bottom, 0.5 centre, 1 right or top.
    static Vec2 AlignmentFractions(Alignment alignment);

    std::string text;
    int fontSize = 14;
    // A font role: "title", "amount" and "button" are bold, "body" (and the empty name) regular.
    std::string font;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = false;
    bool bestFit = true;
    int minFontSize = 10;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2;  // canvas pixels
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{2, -2};  // canvas pixels, y up

    // A stretch of text in one colour.
    struct Run {
        std::string text;
        Color color;
        bool operator==(const Run&) const = default;
    };

    // The text as it reads on screen, tags removed.
    std::string plainText() const { return StripColorTags(text); }
    std::vector<Run> runs() const { return ColorRuns(text, color); }

    // Tags are <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=#RGBA> or <color=name> (black, blue,
    // cyan, gray, grey, green, magenta, orange, red, white, yellow), optionally quoted, closed by </color>,
    // and nest. A tag that is malformed or has no opening partner is ordinary text, shown as written.
    static std::string StripColorTags(std::string_view text);
    // A tagged stretch takes the tag's colour with its alpha times the base alpha, so fading still works.
    // Empty stretches are left out.
    static std::vector<Run> ColorRuns(std::string_view text, Color base);

    template <class V>
    void Visit(V& v) {
        v("text", text);
        v("color", color);
        v("fontSize", fontSize);
        v("font", font);
        v("alignment", alignment);
        v("wrap", wrap);
        v("bestFit", bestFit);
        v("minFontSize", minFontSize);
        v("outlineColor", outlineColor);
        v("outlineWidth", outlineWidth);
        v("shadowColor", shadowColor);
        v("shadowOffset", shadowOffset);
        v("raycastTarget", raycastTarget);
    }
};

template <>
struct JsonTraits<Text::Alignment> : NamedValueJson<Text::Alignment, 9, Text::kAlignmentNames> {};

}  // namespace Engine
