#include "app/WindowedRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/WindowEvents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/SdlRenderer.h"

namespace {

// A frame longer than this (the window was dragged, the machine slept) counts as this long, so the game
// never takes one giant step.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

WindowSize WindowSizeFor(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0)
        return {Engine::Screen::kDefaultWidth / 2, Engine::Screen::kDefaultHeight / 2};
    // Portrait 9:16 at 90 % of the usable height, narrower displays permitting.
    double height = 0.9 * usableHeight;
    double width = height * 9.0 / 16.0;
    if (width > 0.9 * usableWidth) {
        width = 0.9 * usableWidth;
        height = width * 16.0 / 9.0;
    }
    return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

std::unique_ptr<Engine::SdlRenderer> OpenGameWindow(std::string& error) {
    // The program handles interrupts itself: it saves and quits through the game.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Rect usable{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            usable = {};
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window takes its own hold on the video system
    }
    const WindowSize size = WindowSizeFor(usable.w, usable.h);
    // The logical size given here is only the first one: the screen follows the window's real size in
    // pixels as soon as the game runs in it (RunWindowed).
    return Engine::SdlRenderer::CreateWindowed("Apiary", size.width, size.height, size.width, size.height,
                                               error);
}

std::int64_t RunWindowed(Engine::World& world, Engine::SdlRenderer& window,
                         std::optional<std::int64_t> frames, std::optional<double> seconds,
                         const std::function<bool()>& interrupted) {
    using Clock = std::chrono::steady_clock;
    const double interval = window.refreshInterval();
    WindowEvents events;
    // The screen is the window's drawing surface in pixels, not the reference layout's size.
    WindowEvents::FollowWindowSize(window.window(), world);
    std::int64_t done = 0;
    double elapsed = 0;
    double deltaTime = interval;  // the first frame has no previous one to measure from
    Clock::time_point frameStart = Clock::now();
    while ((!frames || done < *frames) && (!seconds || elapsed < *seconds) && !world.quitRequested() &&
           !interrupted()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) events.Handle(event, world);
        if (world.quitRequested())
            break;

        const auto frame = world.time().frameCount;
        world.Step(static_cast<float>(deltaTime));
        if (world.time().frameCount == frame)
            window.Draw(world);  // paused: the frame did not run, but the window still needs its picture
        window.Present();
        ++done;

        // Without vsync, wait out the rest of the display's frame rather than spinning. With it, Present
        // waits for the display, except where it does not (a minimised window): never go beyond twice its
        // rate.
        const double pace = window.vsync() ? interval / 2 : interval;
        std::this_thread::sleep_until(
            frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace)));
        const Clock::time_point now = Clock::now();
        const double real = std::chrono::duration<double>(now - frameStart).count();
        elapsed += real;
        deltaTime = std::min(real, kMaxFrameSeconds);
        frameStart = now;
    }
    if (interrupted())
        Engine::Log::Info("Interrupted after {0} frames", done);
    return done;
}
