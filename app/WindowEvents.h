#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <map>
#include <utility>

namespace Engine {
class World;
}

// Hands the window's SDL events to the game: mouse, touch, wheel and keys to the input system for the next
// frame (positions turned into the engine's screen, y up), focus changes to World::SetPaused (which makes
// the game save) and closing the window to QuitGame, the end of every run.
//
// The world's Screen follows the window: its size is the window's drawable size in pixels (a resize or a
// move to a display of another density changes it), and the canvases and the camera adapt to it in the next
// frame. Positions arrive in the window's logical screen, which the renderer keeps equal to the world's
// Screen. SDL also reports each touch as a mouse event and can report the mouse as a touch; those echoes
// are dropped so that one physical pointer is never seen twice.
class WindowEvents {
public:
    void Handle(const SDL_Event& event, Engine::World& world);

    // Sets the world's Screen to the window's size in pixels: what its renderer draws into, or the window's
    // own size when it has no renderer. Nothing changes for a window of no size (minimised).
    static void FollowWindowSize(SDL_Window* window, Engine::World& world);

private:
    // Fingers get the smallest free id, as on a phone: the first finger down is 0.
    int FingerId(SDL_TouchID touch, SDL_FingerID finger);
    void ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger);

    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};
