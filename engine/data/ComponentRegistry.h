#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeNames.h"
#include "engine/data/Json.h"
#include "engine/data/ObjectRef.h"
#include "engine/data/References.h"

namespace Engine {

// What the content system knows of one component type: how to make it and how its authored fields read,
// write and resolve. Built from the type's Visit member.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const Json&, const JsonContext&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component&, GameObject&, const JsonContext&)> resolve;
    // After resolving: reports required references left unbound and asset names that lead nowhere.
    std::function<void(Component&, const JsonContext&)> checkReferences;
};

class ComponentRegistry {
public:
    template <class T>
    static bool Register(std::string name = {}) {
        ComponentType t;
        t.name = name.empty() ? TypeNames::Simple(typeid(T)) : std::move(name);
        t.type = typeid(T);
        if (const ComponentType* taken = Find(t.name); taken != nullptr && taken->type != t.type) {
            // Two classes with one simple name in different namespaces: the first keeps it, and content
            // could not tell them apart anyway. The second must be registered under a name of its own.
            ReportTakenName(t.name);
            return false;
        }
        t.create = []() -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            Component::DeclareSteps<T>(*c);
            return c;
        };
        if constexpr (Visitable<T>) {
            t.read = [](Component& c, const Json& j, const JsonContext& ctx) {
                JsonReader r(j, ctx);
                static_cast<T&>(c).Visit(r);
            };
            t.write = [](const Component& c) {
                JsonWriter w;
                const_cast<T&>(static_cast<const T&>(c)).Visit(w);
                return std::move(w.out);
            };
            t.resolve = [](Component& c, GameObject& o, const JsonContext& ctx) {
                RefResolver r(o, ctx);
                static_cast<T&>(c).Visit(r);
            };
            t.checkReferences = [](Component& c, const JsonContext& ctx) {
                ReferenceChecker r(ctx);
                static_cast<T&>(c).Visit(r);
            };
        } else {
            t.read = [](Component&, const Json&, const JsonContext&) {};
            t.write = [](const Component&) { return Json::object(); };
            t.resolve = [](Component&, GameObject&, const JsonContext&) {};
            t.checkReferences = [](Component&, const JsonContext&) {};
        }
        TypeNames::Register(t.type, t.name);
        Add(std::move(t));
        return true;
    }

    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(std::type_index type);
    static std::vector<std::string> Names();
    // The authored fields of a live component as JSON (empty object for unregistered types).
    static Json Fields(const Component& c);

private:
    static void Add(ComponentType type);
    static void ReportTakenName(const std::string& name);
};

}  // namespace Engine

#define APIARY_CONCAT_INNER(a, b) a##b
#define APIARY_CONCAT(a, b) APIARY_CONCAT_INNER(a, b)
// Makes a component type known to templates and tools under its simple class name. Put it in the .cpp.
#define APIARY_REGISTER_COMPONENT(T)                                                   \
    [[maybe_unused]] static const bool APIARY_CONCAT(apiaryRegistered_, __COUNTER__) = \
        ::Engine::ComponentRegistry::Register<T>()
