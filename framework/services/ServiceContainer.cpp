/*
 * Instantiates the listed service templates under the container's object when it wakes, and
 * answers typed lookups from a cache backed by a scene search. A missing collection or template is
 * logged and skipped, so the others are still built.
 */
#include "framework/services/ServiceContainer.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"

namespace Modules::Framework::Services {

Engine::Ref<ServiceContainer> ServiceContainer::instance_;

void ServiceContainer::Awake() {
    // Must come before the services are built, because a service's Awake may already call Get,
    // which goes through this handle.
    instance_ = Engine::Ref<ServiceContainer>(this);
    SetupServices();
}

void ServiceContainer::SetupServices() {
    for (const auto& collectionRef : serviceCollections) {
        const ServiceCollection* collection = collectionRef.Get();
        if (collection == nullptr) {
            Engine::Log::Warning("Service collection not found: {0}", collectionRef.name);
            continue;
        }
        for (const auto& serviceTemplate : *collection) {
            const Engine::Template* t = serviceTemplate.Get();
            if (t == nullptr) {
                Engine::Log::Warning("Service template not found: {0}", serviceTemplate.name);
                continue;
            }
            Engine::Instantiate(world(), *t, &gameObject());
        }
    }
}

Engine::Component* ServiceContainer::Lookup(std::type_index type,
                                            const std::function<Engine::Component*()>& search) {
    auto it = services_.find(type);
    // An entry whose object was destroyed reads null, so it falls through to a new search and is
    // overwritten by the next hit.
    if (it != services_.end() && it->second)
        return it->second.Get();
    ++searches_;
    Engine::Component* found = search();
    if (found != nullptr)
        services_[type] = Engine::Ref<Engine::Component>(found);
    return found;
}

APIARY_REGISTER_COMPONENT(ServiceContainer);

}  // namespace Modules::Framework::Services
