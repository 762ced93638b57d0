#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class SdlRenderer;
class World;
}  // namespace Engine

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The window's first size on a display whose usable area is usableWidth x usableHeight: portrait 9:16 at
// about 90 % of the usable height (less when the display is too narrow for that); half the reference screen
// when the display's size is unknown.
WindowSize WindowSizeFor(int usableWidth, int usableHeight);

// The game's window: resizable, first opened at WindowSizeFor the display it opens on. Null, with the
// reason, when there is no display to open it on.
std::unique_ptr<Engine::SdlRenderer> OpenGameWindow(std::string& error);

// Plays in the window until the game quits (closing the window quits it), `interrupted` answers true, or
// `frames` frames or `seconds` real seconds have gone by. The world's screen follows the window's size in
// pixels throughout (see WindowEvents). Each frame handles the window's events, steps the
// world by the real time since the previous frame (the world draws in its draw phase) and shows the picture,
// at the display's rate. Returns the frames run.
std::int64_t RunWindowed(Engine::World& world, Engine::SdlRenderer& window,
                         std::optional<std::int64_t> frames, std::optional<double> seconds,
                         const std::function<bool()>& interrupted);
