/*
 * Translates SDL key codes into Key values and keeps no state: letters, digits and function keys
 * by their offset within a run of codes, the rest one by one.
 */
#include "engine/input/SdlKeys.h"

#include <SDL_keycode.h>

namespace Engine {

Key KeyFromSdlKeycode(std::int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        // Needs Key to list A to Z unbroken and in SDL's order: SDLK_c - SDLK_a is 2, and Key::A +
        // 2 is Key::C.
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    // Keypad digits have SDL codes of their own, outside this range, and come out as Key::Unknown.
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (keycode - SDLK_0));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    }
    switch (keycode) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        // Both Enter keys give the same Key, so callers cannot tell them apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::Unknown;
    }
}

}  // namespace Engine
