#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "framework/services/ServiceContainer.h"
#include "game/gamestate/GameStateManager.h"

namespace Modules::Game::Testing {

// A scene with a memory preference store, a service container and a loaded save store: what managers find
// when they wake in the real game, without any content.
class ServiceWorld {
public:
    ServiceWorld() {
        Engine::PreferenceStore::SetCurrent(&store);
        container = &world.CreateObject("Services").AddComponent<Framework::Services::ServiceContainer>();
        gameState = &AddService<GameState::Managers::GameStateManager>("GameState");
    }

    // Adds a service under the container; `configure` runs before its Awake.
    template <class T, class F>
    T& AddService(const std::string& name, F&& configure) {
        auto object = world.CreateDetached(name);
        T& service = object->template AddComponent<T>();
        configure(service);
        world.Adopt(std::move(object), &container->gameObject());
        return service;
    }
    template <class T>
    T& AddService(const std::string& name) {
        return AddService<T>(name, [](T&) {});
    }

    Engine::MemoryPreferenceStore store;
    Engine::World world;
    Framework::Services::ServiceContainer* container = nullptr;
    GameState::Managers::GameStateManager* gameState = nullptr;
};

}  // namespace Modules::Game::Testing
