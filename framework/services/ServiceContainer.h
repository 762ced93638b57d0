#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeNames.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "framework/services/ServiceBehaviour.h"
#include "framework/services/ServiceCollection.h"

namespace Modules::Framework::Services {

// The start-up scene's one container: it builds every service of its collections as its own children and
// answers which service of a type exists. There is no registration; a service is found by being active in
// the scene.
class ServiceContainer : public Engine::Component {
public:
    std::vector<Engine::AssetRef<ServiceCollection>> serviceCollections;

    // The container of the running game: the last one created. A weak handle, so it reads null once that
    // container is gone instead of dangling.
    static ServiceContainer* instance() { return instance_.Get(); }

    void Awake() override;
    // Every template of every collection, collection by collection, in list order; each service's Awake
    // runs before the next one is built.
    void SetupServices();

    // Null, without a message, while there is no container.
    template <class T>
    static T* Get() {
        ServiceContainer* c = instance();
        return c == nullptr ? nullptr : c->ResolveService<T>();
    }

    // Cached typed lookup: the first active object with a T (or derived) component. A miss is warned about
    // and not cached; a hit is kept without being checked again, unless its object was destroyed.
    template <class T>
    T* ResolveService() {
        const std::type_index type(typeid(T));
        Engine::Component* found =
            Lookup(type, [this]() -> Engine::Component* { return world().template FindObjectOfType<T>(); });
        if (auto* t = dynamic_cast<T*>(found))
            return t;
        Engine::Log::Warning("Service not found: {0}", Engine::TypeNames::Simple(type));
        return nullptr;
    }

    // How many times the scene was searched (tools and tests look at this to see the cache work).
    int searches() const { return searches_; }

    template <class V>
    void Visit(V& v) {
        v("serviceCollections", serviceCollections);
    }

protected:
    // Where a derived container changes how services are found.
    virtual Engine::Component* Lookup(std::type_index type,
                                      const std::function<Engine::Component*()>& search);

private:
    static Engine::Ref<ServiceContainer> instance_;
    std::unordered_map<std::type_index, Engine::Ref<Engine::Component>> services_;
    int searches_ = 0;
};

}  // namespace Modules::Framework::Services
