/*
 * Brings rendered frames and image files into one form in memory, rows of 8-bit RGBA with no
 * padding, and saves, checks and compares pictures in that form. Capturing and loading produce it;
 * the other functions rely on its four bytes per pixel and on the buffer matching width and
 * height. Loading and saving report failure through their return value and put SDL's or
 * SDL_image's message in the error argument, which they leave alone on success. The functions
 * share no state.
 */
#include "app/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/render/SdlRenderer.h"

namespace {

// Lets the early returns below free their surfaces without any cleanup code.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Picture CapturePicture(const Engine::SdlRenderer& renderer) {
    Picture p;
    p.width = renderer.width();
    p.height = renderer.height();
    // Widened before multiplying, so that the byte count of a large picture does not overflow an
    // int.
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    std::uint8_t* out = p.rgba.data();
    for (int row = 0; row < p.height; ++row) {
        for (int column = 0; column < p.width; ++column, out += 4) {
            // A pixel the renderer cannot read becomes a default Pixel, and the capture goes on.
            const auto pixel = renderer.ReadPixel(column, row).value_or(Engine::SdlRenderer::Pixel{});
            out[0] = pixel.r;
            out[1] = pixel.g;
            out[2] = pixel.b;
            out[3] = pixel.a;
        }
    }
    return p;
}

std::optional<Picture> LoadPicture(const std::string& path, std::string& error) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // Whatever format the file had, the bytes end up in the order R, G, B, A, the same as in a
    // captured picture, so the two can be compared directly.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Picture p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    for (int row = 0; row < p.height; ++row) {
        // Copied row by row because a surface's pitch may be larger than width * 4, while a
        // Picture has no gap between rows.
        std::memcpy(p.rgba.data() + static_cast<std::size_t>(row) * p.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(p.width) * 4);
    }
    return p;
}

bool SavePicture(const Picture& picture, const std::string& path, std::string& error) {
    // SDL only reads the pixels; the surface borrows them.
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()),
                                                       picture.width, picture.height, 32, picture.width * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // SDL_image returns 0 on success.
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

// Gives the colour as #rrggbb when all pixels share it, otherwise nothing. Alpha is ignored, as
// only three bytes are compared. An empty picture has no colour; a single pixel counts as flat.
std::optional<std::string> FlatColour(const Picture& picture) {
    if (picture.rgba.empty())
        return std::nullopt;
    const std::uint8_t* first = picture.rgba.data();
    for (std::size_t i = 4; i < picture.rgba.size(); i += 4) {
        if (std::memcmp(first, picture.rgba.data() + i, 3) != 0)
            return std::nullopt;
    }
    // Exactly enough for the hash sign, six hex digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", first[0], first[1], first[2]);
    return std::string(text);
}

// A pixel differs when its largest channel difference, alpha included, is above the threshold: at
// 10, a difference of 10 passes and 11 counts. The loops cover the actual picture only, so where
// the reference is larger, the excess shows in sameSize and not in the counts.
PictureDifference ComparePictures(const Picture& actual, const Picture& reference, int channelThreshold) {
    PictureDifference d;
    d.sameSize = actual.width == reference.width && actual.height == reference.height;
    d.diff.width = actual.width;
    d.diff.height = actual.height;
    d.diff.rgba.resize(actual.rgba.size());
    d.total = static_cast<std::int64_t>(actual.width) * actual.height;
    for (int row = 0; row < actual.height; ++row) {
        for (int column = 0; column < actual.width; ++column) {
            const std::uint8_t* a = actual.At(column, row);
            std::uint8_t* out =
                d.diff.rgba.data() + (static_cast<std::size_t>(row) * actual.width + column) * 4;
            int largest = 255;  // outside the reference every pixel differs
            if (column < reference.width && row < reference.height) {
                const std::uint8_t* r = reference.At(column, row);
                largest = 0;
                for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(a[c] - r[c]));
            }
            d.largest = std::max(d.largest, largest);
            if (largest > channelThreshold) {
                ++d.differing;
                out[0] = 255;
                out[1] = 0;
                out[2] = 0;
            } else {
                // The average of the three channels divided by four, so white becomes 765 / 12 =
                // 63. The dark grey keeps the picture recognisable while the red pixels stand out.
                const auto grey = static_cast<std::uint8_t>((a[0] + a[1] + a[2]) / 12);
                out[0] = out[1] = out[2] = grey;
            }
            out[3] = 255;
        }
    }
    return d;
}

// Only builds the text; writing the file is up to the caller.
std::string FlatFrameMessage(const std::string& colour, const std::string& file) {
    return "the frame is one flat colour (" + colour + ") and shows nothing of the game; " + file +
           " was written all the same";
}
