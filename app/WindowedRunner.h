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

// The game's window: portrait, showing the whole logical screen (1080 x 1920) at half size, or smaller when
// the display is. Null, with the reason, when there is no display to open it on.
std::unique_ptr<Engine::SdlRenderer> OpenGameWindow(std::string& error);

// Plays in the window until the game quits (closing the window quits it), `interrupted` answers true, or
// `frames` frames or `seconds` real seconds have gone by. Each frame handles the window's events, steps the
// world by the real time since the previous frame (the world draws in its draw phase) and shows the picture,
// at the display's rate. Returns the frames run.
std::int64_t RunWindowed(Engine::World& world, Engine::SdlRenderer& window,
                         std::optional<std::int64_t> frames, std::optional<double> seconds,
                         const std::function<bool()>& interrupted);
