/*
 * Translates one SDL event at a time into calls on the engine's input, pause state, screen size or
 * quit path. Handle is the entry point: it drops echoes, maps buttons, keys and finger ids, flips
 * positions with the current screen height and injects the result. The finger map is the only
 * state kept between events, so the same WindowEvents object must see a finger's down, motion and
 * up for its id to hold.
 */
#include "app/WindowEvents.h"

#include "app/QuitGame.h"

#include <SDL_render.h>
#include <SDL_touch.h>

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlKeys.h"
#include "engine/render/SdlCoordinates.h"

namespace {

// SDL numbers buttons from 1 as left, middle, right; the engine from 0 as left, right, middle.
std::optional<int> MouseButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return Engine::Input::kLeftButton;
        case SDL_BUTTON_RIGHT:
            return Engine::Input::kRightButton;
        case SDL_BUTTON_MIDDLE:
            return Engine::Input::kMiddleButton;
        default:
            // Extra buttons just shift down by one, so 4 becomes 3. The lower bound keeps 0 from
            // turning into -1, the upper one keeps the result below kMouseButtons.
            if (sdlButton >= 4 && sdlButton - 1 < Engine::Input::kMouseButtons)
                return sdlButton - 1;
            return std::nullopt;
    }
}

}  // namespace

void WindowEvents::FollowWindowSize(SDL_Window* window, Engine::World& world) {
    if (window == nullptr)
        return;
    int w = 0;
    int h = 0;
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    // The renderer is asked first because its output is in pixels, while the window's size can be
    // in coarser screen units on a dense display. If the query fails, the window's size overwrites
    // w and h.
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0)
        Engine::Screen::Of(world).SetSize(w, h);
}

// Looks the finger up first, so its motion and lift report the id its touch-down got. Device and
// finger form the key together, since two devices may use the same finger number.
int WindowEvents::FingerId(SDL_TouchID touch, SDL_FingerID finger) {
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end())
        return it->second;
    int id = 0;
    // Counts up until no held finger has the id: with 0 and 2 in use it stops at 1.
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers_[key] = id;
    return id;
}

void WindowEvents::ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger) {
    fingers_.erase(std::make_pair(touch, finger));
}

void WindowEvents::Handle(const SDL_Event& event, Engine::World& world) {
    Engine::Input& input = world.System<Engine::Input>();
    // Read afresh for each event, so a position queued behind a resize is scaled and flipped with
    // the new size.
    const float width = static_cast<float>(input.screen().width());
    const float height = static_cast<float>(input.screen().height());
    // SDL's mouse positions are whole pixels; the engine takes the pixel's centre.
    auto pixel = [&](int x, int y) {
        return Engine::FromSdlPoint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, height);
    };

    switch (event.type) {
        case SDL_QUIT:
            QuitGame(world);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The window is measured if its id can be resolved; otherwise the event's own two
                // numbers serve, provided both are positive.
                if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID))
                    FollowWindowSize(window, world);
                else if (event.window.data1 > 0 && event.window.data2 > 0)
                    input.screen().SetSize(event.window.data1, event.window.data2);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                world.SetPaused(true);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                world.SetPaused(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            world.SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            world.SetPaused(false);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.InjectMouseMove(pixel(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (const auto button = MouseButton(event.button.button)) {
                input.InjectMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN,
                                        pixel(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            // A flipped wheel reports its values with the sign reversed, and -1 undoes that: 2
            // becomes -2.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.InjectWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID)
                break;
            // Touch positions are fractions of the logical screen.
            const Engine::Vec2 at = Engine::FromSdlPoint(f.x * width, f.y * height, height);
            // Comes after the echo check, so a mouse reported as a touch takes up no id.
            const int id = FingerId(f.touchId, f.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                input.InjectTouch(id, Engine::TouchPhase::Began, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.InjectTouch(id, Engine::TouchPhase::Moved, at);
            } else {
                input.InjectTouch(id, Engine::TouchPhase::Ended, at);
                // Freed only once Ended has gone out under this id; the next new finger can then
                // get it.
                ReleaseFinger(f.touchId, f.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0)
                break;  // the key is still held; the engine knows that already
            const Engine::Key key = Engine::KeyFromSdlKeycode(event.key.keysym.sym);
            if (key != Engine::Key::Unknown)
                input.InjectKey(key, event.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}
