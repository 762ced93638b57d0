/*
 * Finds a zone's buildings by reading its template, without creating any game objects. It locates
 * the first node with a base-zone component, walks that subtree and turns each building component
 * into a standalone copy that the caller owns. The ids are derived from the same walk, so both
 * lists agree in order.
 */
#include "game/basezone/dataobjects/BaseZoneDefinition.h"

#include <functional>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "game/basezone/components/BaseBuildingComponent.h"
#include "game/basezone/components/BaseZoneComponent.h"

namespace Modules::Game::BaseZone::DataObjects {

// Runs during static initialization and ties the type name in a zone document to this struct; the
// variable itself is not read, hence maybe_unused.
[[maybe_unused]] static const bool registeredBaseZoneKind =
    Engine::DefinitionKinds::Register<Zone::DataObjects::ZoneDefinition, BaseZoneDefinition>(
        "BaseZoneDefinition");

namespace {

// A fresh component of `c`'s registered type when that type is a T or derived from it, filled with the
// authored fields; null otherwise.
template <class T>
std::unique_ptr<T> ReadAs(const Engine::TemplateComponent& c, const Engine::Template& tmpl,
                          const std::string& path, Engine::ContentReport& report) {
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find(c.type);
    if (type == nullptr)
        return nullptr;
    std::unique_ptr<Engine::Component> instance = type->create();
    // The type is tested before the fields are read, so components of other kinds are dropped
    // without parsing them.
    if (dynamic_cast<T*>(instance.get()) == nullptr)
        return nullptr;
    // The context names the place for reports, for example
    // "Zone/Tower:ScoutTowerBuildingComponent".
    type->read(*instance, c.fields, Engine::JsonContext{&report, tmpl.file(), path + ":" + c.type, {}});
    // Ownership moves from the base pointer to the typed one; the dynamic_cast above has already
    // proved the type.
    return std::unique_ptr<T>(static_cast<T*>(instance.release()));
}

bool HasBaseZoneComponent(const Engine::TemplateNode& node) {
    for (const auto& c : node.components) {
        const Engine::ComponentType* type = Engine::ComponentRegistry::Find(c.type);
        // The type is known only by name, so a temporary instance is created for the test and
        // destroyed at the end of the expression. Derived zone components match too.
        if (type != nullptr && dynamic_cast<Components::BaseZoneComponent*>(type->create().get()) != nullptr)
            return true;
    }
    return false;
}

// The first node, depth first, that carries the base-zone component.
const Engine::TemplateNode* FindBaseZoneNode(const Engine::TemplateNode& node) {
    // The node is tested before its children, so with nested base zones the outer one wins.
    if (HasBaseZoneComponent(node))
        return &node;
    for (const auto& child : node.children) {
        if (const Engine::TemplateNode* found = FindBaseZoneNode(child))
            return found;
    }
    return nullptr;
}

}  // namespace

std::vector<std::unique_ptr<Components::BaseBuildingComponent>>
BaseZoneDefinition::GetBaseBuildingComponents() const {
    std::vector<std::unique_ptr<Components::BaseBuildingComponent>> out;
    const Engine::Template* prefab = zonePrefab.Get();
    if (prefab == nullptr)
        return out;
    const Engine::TemplateNode* zone = FindBaseZoneNode(prefab->root());
    if (zone == nullptr)
        return out;
    // The template's problems are reported when the zone is built; here they would only repeat.
    Engine::ContentReport ignored;
    // A std::function rather than auto, because the lambda has to call itself by name.
    const std::function<void(const Engine::TemplateNode&, const std::string&)> visit =
        [&](const Engine::TemplateNode& node, const std::string& path) {
            // A node's own components come before those of its children, which gives the
            // depth-first order callers see.
            for (const auto& c : node.components) {
                if (auto building = ReadAs<Components::BaseBuildingComponent>(c, *prefab, path, ignored))
                    out.push_back(std::move(building));
            }
            for (const auto& child : node.children)
                visit(child, path.empty() ? child.name : path + "/" + child.name);
        };
    // The walk starts at the zone node, not at the template's root, so buildings placed beside the
    // zone are left out.
    visit(*zone, zone->name);
    return out;
}

std::vector<std::int32_t> BaseZoneDefinition::GetBaseBuildingIds() const {
    std::vector<std::int32_t> ids;
    // Builds the full copies only to read their ids; they are destroyed after the loop. Repeated
    // ids are kept.
    for (const auto& building : GetBaseBuildingComponents()) ids.push_back(building->baseBuildingId);
    return ids;
}

}  // namespace Modules::Game::BaseZone::DataObjects
