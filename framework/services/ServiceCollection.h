#pragma once

#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Template.h"

namespace Modules::Framework::Services {

// An authored, ordered list of service templates (content/definitions/<name>.json: {"services": [...]}).
// Add, Clear and Sort are for authoring tools; the game only iterates.
class ServiceCollection {
public:
    std::vector<Engine::AssetRef<Engine::Template>> services;

    void Add(Engine::AssetRef<Engine::Template> serviceTemplate) {
        services.push_back(std::move(serviceTemplate));
    }
    void Clear() { services.clear(); }
    // Ascending by the order of each template's service; templates without one sort as order 0.
    void Sort();
    // The first template whose root carries a component of type T (or derived from it).
    template <class T>
    const Engine::Template* FindByType() const {
        for (const auto& ref : services) {
            const Engine::Template* t = ref.Get();
            Engine::ContentReport report;
            if (t != nullptr && t->ReadRootComponent<T>(report))
                return t;
        }
        return nullptr;
    }

    auto begin() const { return services.begin(); }
    auto end() const { return services.end(); }

    template <class V>
    void Visit(V& v) {
        v("services", services);
    }
};

}  // namespace Modules::Framework::Services
