#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/data/Sprite.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace Engine {

// The renderer on SDL2: SVG and PNG pictures through SDL2_image (loaded once per sprite, SVGs rasterized
// then), plain, nine-slice or filled; texts through SDL2_ttf with their colour runs, aligned, wrapped and
// fitted to their rectangle, outlined and shadowed; a plain rectangle for an image without a sprite and a
// coloured placeholder for a sprite whose picture cannot be loaded. It draws either into a window or, with
// the software renderer, into a picture in memory that needs no display (screenshots, visual tests).
//
// A text's layout (lines, size that fits) and its glyph pictures are made when it is first drawn and kept
// while it is drawn every frame; a text not drawn in a frame is let go. A font name picks a DejaVu face
// (see FontFile).
class SdlRenderer : public Renderer {
public:
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
        bool operator==(const Pixel&) const = default;
    };

    // A resizable window of about windowWidth x windowHeight (smaller when the display is) showing a screen
    // of logicalWidth x logicalHeight, scaled to fit. Null, with SDL's reason in `error`, when no window can
    // be opened, for instance without a display. SDL's stand-in drivers that show nothing ("offscreen",
    // "dummy") count as no display unless SDL_VIDEODRIVER names them.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const std::string& title, int windowWidth,
                                                       int windowHeight, int logicalWidth, int logicalHeight,
                                                       std::string& error);
    // Draws into a picture of width x height pixels in memory; needs no display.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, std::string& error);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The world's screen is stretched over the whole target, so its size should match width() x height().
    void Draw(World& world) override;
    void Present() override;

    // Writes what was drawn last as a PNG: the picture in memory, or the window's contents in the window's
    // own pixels (read before Present, which leaves the window's drawing buffer undefined). False, with the
    // reason, when it fails.
    bool SavePng(const std::string& path, std::string& error) const;
    // A pixel of what was drawn last (in memory: of the picture; in a window: of the window), with row 0 at
    // the top as in SDL and the PNG; nothing outside the target.
    std::optional<Pixel> ReadPixel(int column, int row) const;

    // The screen drawn, in pixels: the picture's size, or the window's logical size.
    int width() const;
    int height() const;
    // Null for a picture in memory.
    SDL_Window* window() const;
    // True when Present waits for the display; otherwise the caller paces its frames.
    bool vsync() const;
    // Seconds per refresh of the display the window is on; 1/60 when unknown or in memory.
    double refreshInterval() const;

    // What shows where nothing is drawn.
    Color background = Color::Black();

    // Work done since the renderer was made: a standing scene adds nothing to the first two after its
    // first frame.
    struct Stats {
        std::uint64_t textRenders = 0;   // stretches of text turned into glyph pictures
        std::uint64_t textLayouts = 0;   // texts broken into lines and fitted to their rectangle
        std::uint64_t textureLoads = 0;  // picture files read (and SVGs rasterized)
        std::uint64_t itemsDrawn = 0;    // things drawn, all frames together
        std::uint64_t lastFrameItems = 0;
        std::uint64_t frames = 0;
    };
    const Stats& stats() const;

    // An outline sprite is rasterized once, at twice its nominal size so that it stays sharp under the zone
    // camera's zoom (up to about 2 screen pixels per sprite pixel), but never beyond kMaxTextureSide a side.
    static constexpr float kVectorScale = 2;
    static constexpr int kMaxTextureSide = 2048;
    static std::pair<int, int> RasterSize(const Sprite& sprite);

    // The colour a sprite without a picture is drawn in, told apart by its name; tinted by the colour of
    // whatever draws it.
    static Color PlaceholderColor(std::string_view spriteName);
    // The font file for a font role or name: "title", "amount" and "button" are DejaVu Sans Bold, "body",
    // the empty name and names it does not know DejaVu Sans.
    static std::string FontFile(std::string_view fontName);

private:
    struct State;
    explicit SdlRenderer(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace Engine
