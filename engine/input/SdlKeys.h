#pragma once

#include <cstdint>

#include "engine/input/Input.h"

namespace Engine {

// The key for an SDL key code (SDL_Keycode); Key::Unknown for keys the game does not use.
Key KeyFromSdlKeycode(std::int32_t keycode);

}  // namespace Engine
