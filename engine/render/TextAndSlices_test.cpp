// How the renderer places texts in their rectangles and stretches nine-slice pictures, read back from the
// pixels it drew into memory.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/TempContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 160;
// A full block fills its whole cell, so the ink of a line of them is a solid bar.
const std::string kBlocks = "\u2588\u2588\u2588";

// Where something was drawn: the box around every pixel brighter than the background (rows top-down).
struct Ink {
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    bool any() const { return right >= 0; }
};

class TextAndSlicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Of(world).SetSize(kWidth, kHeight);
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(kWidth, kHeight, error);
        ASSERT_NE(renderer, nullptr) << error;
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& o = world.CreateObject("Label", &canvas);
        rect = &o.AddComponent<RectTransform>();
        text = &o.AddComponent<Text>();
        text->fontSize = 20;
    }

    // The label's rectangle from its lower-left corner, in engine pixels.
    void Place(float x, float y, float w, float h) {
        rect->SetAnchor({0, 0});
        rect->pivot = {0, 0};
        rect->size = {w, h};
        rect->SetAnchoredPosition({x, y});
    }

    // Pixels that differ from the background by more than a faint anti-aliasing fringe.
    Ink Lit(std::optional<SdlRenderer::Pixel> background = std::nullopt) const {
        const SdlRenderer::Pixel bg = background.value_or(SdlRenderer::Pixel{0, 0, 0, 255});
        Ink ink;
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                const auto p = *renderer->ReadPixel(column, row);
                if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) < 60)
                    continue;
                ink.left = std::min(ink.left, column);
                ink.right = std::max(ink.right, column);
                ink.top = std::min(ink.top, row);
                ink.bottom = std::max(ink.bottom, row);
            }
        }
        return ink;
    }

    // Whether everything drawn lies in columns [left, right] and rows [top, bottom], and is wider than
    // `minWidth` (so that it was not shrunk to nothing).
    ::testing::AssertionResult InkInside(int left, int right, int top, int bottom, int minWidth) const {
        const Ink ink = Lit();
        if (ink.any() && ink.left >= left && ink.right <= right && ink.top >= top && ink.bottom <= bottom &&
            ink.right - ink.left > minWidth) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "ink in columns " << ink.left << ".." << ink.right
                                             << ", rows " << ink.top << ".." << ink.bottom;
    }

    // Bands of rows with ink in them, top to bottom: the lines of a text.
    int InkBands() const {
        int bands = 0;
        bool inBand = false;
        for (int row = 0; row < kHeight; ++row) {
            bool lit = false;
            for (int column = 0; column < kWidth && !lit; ++column)
                lit = renderer->ReadPixel(column, row)->r > 128;
            if (lit && !inBand)
                ++bands;
            inBand = lit;
        }
        return bands;
    }

    World world;
    std::unique_ptr<SdlRenderer> renderer;
    RectTransform* rect = nullptr;
    Text* text = nullptr;
};

TEST_F(TextAndSlicesTest, AlignmentPutsTheLineAtItsSideOrCornerOfTheRectangle) {
    Place(20, 20, 160, 120);  // rows 20 to 139, columns 20 to 179
    text->text = kBlocks;
    std::optional<int> lineWidth;
    std::optional<int> lineHeight;
    for (const auto& [alignment, name] : Text::kAlignmentNames) {
        text->alignment = alignment;
        renderer->Draw(world);
        const Ink ink = Lit();
        ASSERT_TRUE(ink.any()) << name;
        const int w = ink.right - ink.left + 1;
        const int h = ink.bottom - ink.top + 1;
        // The same line everywhere: only its place changes.
        EXPECT_EQ(w, lineWidth.value_or(w)) << name;
        EXPECT_EQ(h, lineHeight.value_or(h)) << name;
        lineWidth = w;
        lineHeight = h;
        const Vec2 f = Text::AlignmentFractions(alignment);
        // Left, centre or right of the 160 columns; top, middle or bottom of the 120 rows. The block's cell
        // leaves a few rows of the font's height unlit above or below it.
        EXPECT_NEAR(ink.left, 20 + (160 - w) * f.x, 2) << name;
        EXPECT_NEAR(ink.top, 20 + (120 - h) * (1 - f.y), 6) << name;
        EXPECT_GE(ink.top, 20) << name;
        EXPECT_LE(ink.bottom, 139) << name;
    }
    EXPECT_LT(*lineWidth, 120);  // small enough that the places differ
}

TEST_F(TextAndSlicesTest, BestFitShrinksALongTextIntoItsRectangleAndWrapBreaksItAtSpaces) {
    Place(60, 60, 80, 30);  // rows 70 to 99, columns 60 to 139
    text->text = "A long line of text that cannot fit at forty pixels";
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};

    text->bestFit = false;
    renderer->Draw(world);
    Ink ink = Lit();
    EXPECT_TRUE(ink.left < 60 || ink.right > 139) << "without best fit the line runs out of its box";

    text->bestFit = true;
    text->minFontSize = 1;
    renderer->Draw(world);
    EXPECT_TRUE(InkInside(60, 139, 70, 99, 60)) << "shrunk into the box, only as far as needed";

    // Never below the smallest size: then it runs out again rather than turning unreadable.
    text->minFontSize = 20;
    renderer->Draw(world);
    ink = Lit();
    EXPECT_TRUE(ink.left < 60 || ink.right > 139);

    // Wrapped, three words that fit one to a line make three lines, in the box. Upper half blocks leave
    // dark rows between the lines.
    Place(60, 10, 60, 140);  // columns 60 to 119
    text->text = "\u2580\u2580 \u2580\u2580 \u2580\u2580";
    text->fontSize = 20;
    text->minFontSize = 10;
    text->wrap = true;
    renderer->Draw(world);
    EXPECT_EQ(InkBands(), 3);
    EXPECT_TRUE(InkInside(60, 119, 0, kHeight, 20));
    text->wrap = false;  // the same words in one line, shrunk to the width
    renderer->Draw(world);
    EXPECT_EQ(InkBands(), 1);
    EXPECT_TRUE(InkInside(60, 119, 0, kHeight, 40));
    text->text = "\u2580\u2580\n\u2580\u2580";  // a line break always breaks
    renderer->Draw(world);
    EXPECT_EQ(InkBands(), 2);
}

TEST_F(TextAndSlicesTest, AnOutlineShowsWhiteTextOnWhiteAndAShadowFallsBelowRight) {
    Place(20, 20, 160, 120);
    renderer->background = {1, 1, 1, 1};
    const SdlRenderer::Pixel white{255, 255, 255, 255};
    text->text = "Honey";
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};
    renderer->Draw(world);
    EXPECT_FALSE(Lit(white).any()) << "white on white shows nothing by itself";

    text->outlineColor = {0.2f, 0.1f, 0, 1};
    text->outlineWidth = 2;
    renderer->Draw(world);
    const Ink outlined = Lit(white);
    ASSERT_TRUE(outlined.any());
    // Dark pixels of the outline's own colour, and the glyphs' white inside them.
    int dark = 0;
    for (int row = outlined.top; row <= outlined.bottom; ++row) {
        for (int column = outlined.left; column <= outlined.right; ++column) {
            const auto p = *renderer->ReadPixel(column, row);
            dark += p.r < 80 && p.g < 50 && p.b < 30;
        }
    }
    EXPECT_GT(dark, 50);

    // A shadow alone: black glyphs 4 pixels right of and below where the outline was centred.
    text->outlineColor.a = 0;
    text->shadowColor = {0, 0, 0, 1};
    text->shadowOffset = {4, -4};
    renderer->Draw(world);
    const Ink shadow = Lit(white);
    ASSERT_TRUE(shadow.any());
    EXPECT_NEAR((shadow.left + shadow.right) / 2.0, (outlined.left + outlined.right) / 2.0 + 2, 2);
    EXPECT_NEAR((shadow.top + shadow.bottom) / 2.0, (outlined.top + outlined.bottom) / 2.0 + 2, 2);
}

TEST_F(TextAndSlicesTest, AStandingTextIsLaidOutAndRenderedOnceHoweverManyFramesShowIt) {
    Place(20, 20, 60, 40);
    text->text = "<color=#ffcc00>1.25 k</color> honey per second";  // two runs, shrunk to fit
    text->outlineColor = {0, 0, 0, 1};
    text->shadowColor = {0, 0, 0, 0.5f};
    renderer->Draw(world);
    const SdlRenderer::Stats first = renderer->stats();
    EXPECT_EQ(first.textLayouts, 1u);
    EXPECT_GE(first.textRenders, 2u);  // the runs' glyphs and their outlines
    for (int frame = 0; frame < 50; ++frame) renderer->Draw(world);
    EXPECT_EQ(renderer->stats().textLayouts, first.textLayouts);
    EXPECT_EQ(renderer->stats().textRenders, first.textRenders);

    // A fade changes no glyph; a new number is laid out and rendered again.
    text->color.a = 0.5f;
    renderer->Draw(world);
    EXPECT_EQ(renderer->stats().textRenders, first.textRenders);
    text->text = "<color=#ffcc00>1.26 k</color> honey per second";
    renderer->Draw(world);
    EXPECT_EQ(renderer->stats().textLayouts, first.textLayouts + 1);
    EXPECT_GT(renderer->stats().textRenders, first.textRenders);
}

// A 12 x 12 picture with a border of 3 on every side: red corners, green edges, a blue centre. As an SVG
// it is rasterized at twice its size, so the border is found at twice its number in the texture.
class SlicedImageTest : public TextAndSlicesTest {
protected:
    void SetUp() override {
        TextAndSlicesTest::SetUp();
        text->SetEnabled(false);
        content.Write("sprites/frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12">
            <rect width="12" height="12" fill="#ff0000"/>
            <rect x="3" width="6" height="12" fill="#00ff00"/><rect y="3" width="12" height="6" fill="#00ff00"/>
            <rect x="3" y="3" width="6" height="6" fill="#0000ff"/></svg>)");
        content.Write("sprites/frame.json", R"({"border": {"left": 3, "right": 3, "top": 3, "bottom": 3}})");
        GameObject& o = world.CreateObject("Frame", rect->gameObject().parent());
        frame = &o.AddComponent<RectTransform>();
        frame->SetAnchor({0, 0});
        frame->pivot = {0, 0};
        frame->size = {48, 48};  // four times the picture
        frame->SetAnchoredPosition({10, 10});
        image = &o.AddComponent<Image>();
        image->sprite.name = "frame";
    }

    // The colour at an engine point (origin bottom-left) as one of the picture's three, or '.'.
    char At(float x, float y) const {
        const auto p = *renderer->ReadPixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
        if (p.r > 200 && p.g < 60 && p.b < 60)
            return 'r';
        if (p.g > 200 && p.r < 60 && p.b < 60)
            return 'g';
        if (p.b > 200 && p.r < 60 && p.g < 60)
            return 'b';
        return '.';
    }
    // Along the lower edge and up the left edge, from the corner inwards: where the corner colour ends.
    int CornerRun(float x0, float y0, float dx, float dy) const {
        int n = 0;
        while (At(x0 + dx * n, y0 + dy * n) == 'r' && n < 48) ++n;
        return n;
    }

    Testing::TempContent content;
    RectTransform* frame = nullptr;
    Image* image = nullptr;
};

TEST_F(SlicedImageTest, CornersKeepTheBorderSizeWhileEdgesAndCentreStretch) {
    image->type = Image::Type::Simple;
    renderer->Draw(world);
    EXPECT_EQ(CornerRun(10.5f, 10.5f, 1, 0), 12) << "stretched whole, the corner grows four times";

    image->type = Image::Type::Sliced;
    renderer->Draw(world);
    // Each corner is 3 x 3 pixels, at all four corners of the 48 x 48 rectangle (10..57).
    for (const auto& [x, y, dx, dy] : {std::tuple{10.5f, 10.5f, 1, 0},
                                       {10.5f, 10.5f, 0, 1},
                                       {57.5f, 57.5f, -1, 0},
                                       {57.5f, 57.5f, 0, -1},
                                       {10.5f, 57.5f, 1, 0},
                                       {57.5f, 10.5f, 0, 1}}) {
        EXPECT_EQ(CornerRun(x, y, static_cast<float>(dx), static_cast<float>(dy)), 3) << x << ", " << y;
    }
    EXPECT_EQ(At(30, 11), 'g');  // the lower edge, stretched along
    EXPECT_EQ(At(11, 30), 'g');  // the left edge, stretched up
    EXPECT_EQ(At(30, 30), 'b');  // the centre
    EXPECT_EQ(At(58.5f, 30), '.');

    // Scaled with the canvas, the corners scale too: twice the size, 6 pixels.
    frame->transform().SetLocalScale({2, 2, 1});
    renderer->Draw(world);
    EXPECT_EQ(CornerRun(10.5f, 10.5f, 1, 0), 6);
    EXPECT_EQ(CornerRun(10.5f, 10.5f, 0, 1), 6);
    frame->transform().SetLocalScale({1, 1, 1});

    // A sliced bar filled to a half keeps its ends: the right corners move in with the fill.
    image->fillAmount = 0.5f;
    renderer->Draw(world);
    EXPECT_EQ(CornerRun(33.5f, 10.5f, -1, 0), 3);
    EXPECT_EQ(At(35, 30), '.');
}

TEST_F(SlicedImageTest, PreserveAspectFitsThePictureInsideItsRectangleAtThePivot) {
    content.Write(
        "sprites/wide.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20"
                     fill="#0000ff"/></svg>)");
    image->sprite.name = "wide";
    frame->size = {80, 80};
    image->preserveAspect = true;
    frame->pivot = {0.5f, 0.5f};
    frame->SetAnchoredPosition({50, 50});  // the rectangle is 10..90 both ways
    renderer->Draw(world);
    // 80 x 40, centred vertically: rows 30 to 69 of the engine's y.
    EXPECT_EQ(At(50, 31), 'b');
    EXPECT_EQ(At(50, 68), 'b');
    EXPECT_EQ(At(50, 28), '.');
    EXPECT_EQ(At(50, 71), '.');
    frame->pivot = {0.5f, 0};
    frame->SetAnchoredPosition({50, 10});  // the same rectangle, held at its lower edge
    renderer->Draw(world);
    EXPECT_EQ(At(50, 12), 'b');
    EXPECT_EQ(At(50, 48), 'b');
    EXPECT_EQ(At(50, 52), '.');
    image->preserveAspect = false;
    renderer->Draw(world);
    EXPECT_EQ(At(50, 12), 'b');
    EXPECT_EQ(At(50, 88), 'b');
}

}  // namespace
}  // namespace Engine
