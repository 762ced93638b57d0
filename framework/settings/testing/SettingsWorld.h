#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "framework/localization/LocalizationCatalogue.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/SettingsManager.h"

namespace Modules::Framework::Settings::Testing {

// A scene as the settings controls find it in the game, without any content: a memory preference store, a
// service container and a settings manager with no defaults under it.
class SettingsWorld {
public:
    SettingsWorld() {
        Engine::PreferenceStore::SetCurrent(&store);
        container = &world.CreateObject("Services").AddComponent<Services::ServiceContainer>();
        settings = &AddService<SettingsManager>("Settings");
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

    // A localization service with these English texts only.
    Localization::LocalizationManager& AddTexts(const std::vector<Localization::LocalizationItem>& items) {
        Localization::LocalizationCatalogue catalogue;
        for (const auto& item : items) catalogue.Add(item);
        Engine::Assets::SetDefinition("settings_world_texts", std::move(catalogue));
        Localization::LocalizationCollection english;
        english.Add(Engine::AssetRef<Localization::LocalizationCatalogue>("settings_world_texts"));
        Engine::Assets::SetDefinition("settings_world_english", std::move(english));
        return AddService<Localization::LocalizationManager>("Localization", [](auto& m) {
            m.localizationCollections = {
                Engine::AssetRef<Localization::LocalizationCollection>("settings_world_english")};
        });
    }

    Engine::MemoryPreferenceStore store;
    Engine::World world;
    Services::ServiceContainer* container = nullptr;
    SettingsManager* settings = nullptr;
};

}  // namespace Modules::Framework::Settings::Testing
