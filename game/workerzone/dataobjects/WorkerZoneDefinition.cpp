/*
 * Makes the worker zone known as a kind of zone definition and answers questions about its
 * buildings by reading the zone's template. The building getters go through ReadBuildings, which
 * first requires a worker-zone component on the root, and the id and count getters are built on
 * those. Nothing is cached here, so each call reads the template again.
 */
#include "game/workerzone/dataobjects/WorkerZoneDefinition.h"

#include "game/workerzone/components/BaseComponent.h"
#include "game/workerzone/components/GeneratorComponent.h"
#include "game/workerzone/components/MonumentComponent.h"
#include "game/workerzone/components/StorageComponent.h"
#include "game/workerzone/components/WorkerZoneComponent.h"

namespace Modules::Game::WorkerZone::DataObjects {

// Runs during static initialization, so the kind is registered before main loads any document. The
// variable exists just to trigger the call, and the string has to match the "type" written in zone
// documents.
[[maybe_unused]] static const bool registeredWorkerZoneKind =
    Engine::DefinitionKinds::Register<Zone::DataObjects::ZoneDefinition, WorkerZoneDefinition>(
        "WorkerZoneDefinition");

namespace {

// Copies one id field out of each component, keeping order and duplicates. The member pointer lets
// one template serve the four building kinds, whose id fields have different names.
template <class T, class Id>
std::vector<std::int32_t> IdsOf(const std::vector<std::unique_ptr<T>>& components, Id T::*id) {
    std::vector<std::int32_t> out;
    out.reserve(components.size());
    for (const auto& c : components) out.push_back((*c).*id);
    return out;
}

}  // namespace

std::unique_ptr<Components::WorkerZoneComponent> WorkerZoneDefinition::GetWorkerZoneComponent() const {
    const Engine::Template* prefab = zonePrefab.Get();
    if (prefab == nullptr)
        return nullptr;
    // The template was checked when it loaded; its problems are reported when the zone is built.
    Engine::ContentReport ignored;
    // Problems are collected into a report that is dropped, so a caller learns no more than
    // whether a component came back.
    return prefab->ReadRootComponent<Components::WorkerZoneComponent>(ignored);
}

template <class T>
std::vector<std::unique_ptr<T>> WorkerZoneDefinition::ReadBuildings() const {
    std::vector<std::unique_ptr<T>> out;
    // This also protects the dereference of zonePrefab.Get() below: a component can come back only
    // if the template was found.
    if (GetWorkerZoneComponent() == nullptr)
        return out;
    // With the worker-zone component on the root, every component of the template lies below it.
    Engine::ContentReport ignored;
    // The path is not needed. The reference is non-const because each unique_ptr is moved out of
    // the list, handing ownership to the caller.
    for (auto& [path, component] : zonePrefab.Get()->ReadComponents<T>(ignored))
        out.push_back(std::move(component));
    return out;
}

std::vector<std::unique_ptr<Components::BaseComponent>> WorkerZoneDefinition::GetBaseComponents() const {
    return ReadBuildings<Components::BaseComponent>();
}
std::vector<std::unique_ptr<Components::GeneratorComponent>> WorkerZoneDefinition::GetGeneratorComponents()
    const {
    return ReadBuildings<Components::GeneratorComponent>();
}
std::vector<std::unique_ptr<Components::StorageComponent>> WorkerZoneDefinition::GetStorageComponents()
    const {
    return ReadBuildings<Components::StorageComponent>();
}
std::vector<std::unique_ptr<Components::MonumentComponent>> WorkerZoneDefinition::GetMonumentComponents()
    const {
    return ReadBuildings<Components::MonumentComponent>();
}

std::vector<std::int32_t> WorkerZoneDefinition::GetBaseIds() const {
    return IdsOf(GetBaseComponents(), &Components::BaseComponent::baseId);
}
std::vector<std::int32_t> WorkerZoneDefinition::GetGeneratorIds() const {
    return IdsOf(GetGeneratorComponents(), &Components::GeneratorComponent::generatorId);
}
std::vector<std::int32_t> WorkerZoneDefinition::GetStorageIds() const {
    return IdsOf(GetStorageComponents(), &Components::StorageComponent::storageId);
}
std::vector<std::int32_t> WorkerZoneDefinition::GetMonumentIds() const {
    return IdsOf(GetMonumentComponents(), &Components::MonumentComponent::monumentId);
}

// Counts placed components whatever their state, so an inactive generator is included.
std::int32_t WorkerZoneDefinition::GetMaxGenerators() const {
    return static_cast<std::int32_t>(GetGeneratorComponents().size());
}
std::int32_t WorkerZoneDefinition::GetMaxStorages() const {
    return static_cast<std::int32_t>(GetStorageComponents().size());
}

}  // namespace Modules::Game::WorkerZone::DataObjects
