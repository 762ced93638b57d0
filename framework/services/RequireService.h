#pragma once

#include <optional>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "framework/gamemodes/SplashScreen.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Services {

// While the splash screen is still loading the game's scene nothing of the game exists yet: what a console
// command that needs the game answers then, so the client hears what is happening and that stepping is the
// cure, not which service it happened to look for first.
inline std::optional<std::string> StillLoading() {
    const Engine::World* world = Engine::World::Current();
    const auto* splash = world != nullptr ? world->FindObjectOfType<GameModes::SplashScreen>() : nullptr;
    if (splash == nullptr)
        return std::nullopt;
    return "the " + (splash->sceneName.empty() ? std::string("game's") : splash->sceneName) +
           " scene is still loading; step a few frames";
}

// What a console command answers when a service it needs is not there.
inline std::string MissingService(const char* what) {
    return StillLoading().value_or(std::string("there is no ") + what + " in this scene");
}

// For console commands: the running service of type T, or a console error that says why it is missing.
// Found through the container, so a command sees exactly what the game's own lookups see.
template <class T>
T& RequireService(const char* what) {
    T* service = ServiceContainer::Get<T>();
    if (service == nullptr)
        throw Engine::ConsoleError(MissingService(what));
    return *service;
}

}  // namespace Modules::Framework::Services
