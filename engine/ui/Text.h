#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

// A piece of text on a canvas. Colour tags stay in the string as written ("<color=#ff0000>12</color> honey")
// and colour the part they enclose; measuring and searching use the text without them.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    std::string font;  // a font asset name; empty for the default font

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
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace Engine
