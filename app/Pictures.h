#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SdlRenderer;
}

// Pictures of the game as plain RGBA pixels, row 0 at the top: what a frame looks like, whether it shows
// anything at all, and how far it is from a reference picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    const std::uint8_t* At(int column, int row) const { return rgba.data() + (row * width + column) * 4; }
};

// What the renderer drew last.
Picture CapturePicture(const Engine::SdlRenderer& renderer);
// A PNG file as RGBA; nothing, with the reason, when it cannot be read.
std::optional<Picture> LoadPicture(const std::string& path, std::string& error);
bool SavePicture(const Picture& picture, const std::string& path, std::string& error);

// The colour as "#rrggbb" when every pixel has it (alpha left out: the frame is opaque), else nothing. A
// frame of one colour shows no game: nothing was drawn, or something covers the whole screen.
std::optional<std::string> FlatColour(const Picture& picture);

// How a picture differs from a reference: a pixel differs when one of its channels is more than
// `channelThreshold` (0..255) away; the pictures match when at most `maxShare` (0..1) of the pixels differ.
struct PictureDifference {
    bool sameSize = false;
    std::int64_t differing = 0;  // pixels
    std::int64_t total = 0;
    int largest = 0;  // the largest channel difference seen
    double share() const { return total == 0 ? 0.0 : static_cast<double>(differing) / total; }
    // The actual picture dimmed to grey, with the differing pixels in red: where to look.
    Picture diff;
};
PictureDifference ComparePictures(const Picture& actual, const Picture& reference, int channelThreshold);

// What a run says of a flat frame it wrote to `file`.
std::string FlatFrameMessage(const std::string& colour, const std::string& file);
