/*
 * Holds the process-wide table of component types that Register fills, and answers lookups by name
 * or by C++ type. A lookup by type first finds the registered name and then the record under that
 * name.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/core/Log.h"

#include <map>
#include <typeinfo>

namespace Engine {

namespace {
struct Registry {
    std::map<std::string, ComponentType> byName;
    std::map<std::type_index, std::string> nameByType;
};
Registry& State() {
    // Built on first use, so registrations made by static initialisers in other source files find
    // it ready whatever their order.
    static Registry r;
    return r;
}
}  // namespace

void ComponentRegistry::ReportTakenName(const std::string& name) {
    Log::Error(
        "Component type name \"{0}\" is already registered for another type; register the second one under "
        "a name of its own",
        name);
}

void ComponentRegistry::Add(ComponentType type) {
    auto& r = State();
    r.nameByType[type.type] = type.name;
    std::string name = type.name;
    // Adding a name again overwrites the record in place, so pointers handed out by Find stay
    // valid.
    r.byName[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& r = State();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& r = State();
    auto it = r.nameByType.find(type);
    return it == r.nameByType.end() ? nullptr : Find(it->second);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, t] : State().byName) out.push_back(name);
    return out;
}

Json ComponentRegistry::Fields(const Component& c) {
    // Through a reference, typeid gives the object's actual class, not Component.
    const ComponentType* t = Find(std::type_index(typeid(c)));
    return t ? t->write(c) : Json::object();
}

}  // namespace Engine
