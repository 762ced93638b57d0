#pragma once

#include <string>

#include "engine/console/Console.h"
#include "framework/services/ServiceContainer.h"

namespace Modules::Framework::Services {

// For console commands: the running service of type T, or a console error that names what is missing.
// Found through the container, so a command sees exactly what the game's own lookups see.
template <class T>
T& RequireService(const char* what) {
    T* service = ServiceContainer::Get<T>();
    if (service == nullptr)
        throw Engine::ConsoleError(std::string("there is no ") + what + " in this scene");
    return *service;
}

}  // namespace Modules::Framework::Services
