#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ContentError.h"
#include "engine/data/Json.h"

namespace Engine {

class World;
class GameObject;

struct TemplateComponent {
    std::string type;
    Json fields = Json::object();
};

struct TemplateNode {
    std::string name;
    bool active = true;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// An object tree as authored in content/templates/<name>.json:
//
//   { "name": "Generator", "active": true, "position": [1, 2], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "GeneratorComponent", "generatorId": 201 } ],
//     "children": [ { "template": "hud", "name": "HUD" } ] }
//
// A node with "template" stands for that whole template; its own name, placement, components and children
// override and extend it (a component of a type the included template already has merges its fields).
class Template {
public:
    // Reads and checks a template document; problems go to `report`. Returns null only when the document is
    // not a template at all.
    static std::unique_ptr<Template> FromJson(const Json& j, std::string name, std::string file,
                                              ContentReport& report);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const TemplateNode& root() const { return root_; }

    // Every component of `type` in hierarchy order, with the relative path of its object ("" for the root).
    void ForEachComponent(const std::string& type,
                          const std::function<void(const std::string& path, const TemplateNode& node,
                                                   const TemplateComponent& component)>& visit) const;

    // Reads components out of the template without building anything into a scene: fresh instances with
    // their authored fields, no lifecycle, references unresolved.
    template <class T>
    std::vector<std::pair<std::string, std::unique_ptr<T>>> ReadComponents(ContentReport& report) const {
        std::vector<std::pair<std::string, std::unique_ptr<T>>> out;
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(T)));
        if (type == nullptr)
            return out;
        ForEachComponent(type->name,
                         [&](const std::string& path, const TemplateNode&, const TemplateComponent& c) {
                             auto instance = std::make_unique<T>();
                             type->read(*instance, c.fields,
                                        JsonContext{&report, file_, path.empty() ? root_.name : path, {}});
                             out.emplace_back(path, std::move(instance));
                         });
        return out;
    }

    // The first component of the root object that is a T or derived from it, read without building anything
    // (how managers learn a template's id before instantiating it). Null when the root has none.
    template <class T>
    std::unique_ptr<T> ReadRootComponent(ContentReport& report) const {
        for (const auto& c : root_.components) {
            const ComponentType* type = ComponentRegistry::Find(c.type);
            if (type == nullptr)
                continue;
            std::unique_ptr<Component> instance = type->create();
            if (dynamic_cast<T*>(instance.get()) == nullptr)
                continue;
            type->read(*instance, c.fields, JsonContext{&report, file_, root_.name + ":" + c.type, {}});
            return std::unique_ptr<T>(static_cast<T*>(instance.release()));
        }
        return nullptr;
    }

    // First-instantiation problems are logged once per template, not on every copy.
    mutable bool reported = false;

private:
    std::string name_;
    std::string file_;
    TemplateNode root_;
};

// Builds a template into the scene under `parent` (null: at the root). The whole tree is built first, then
// object references are resolved, then the Awake and OnEnable steps of every active object run in
// hierarchy order, all before this returns. Problems in the content are logged with file and path; a
// component that cannot be read keeps its defaults, an unknown component type is left out.
GameObject* Instantiate(World& world, const Template& tmpl, GameObject* parent = nullptr);
// By asset name; null (and an error in the log) when there is no such template.
GameObject* Instantiate(World& world, const std::string& templateName, GameObject* parent = nullptr);

// Builds a template's tree outside the scene: references resolved, no lifecycle step run. What content checks
// look at; problems in the content go to `report`.
std::unique_ptr<GameObject> BuildDetached(World& world, const Template& tmpl, ContentReport& report);
// Reports every required reference left unbound and every asset name that leads nowhere in a built tree,
// with the file, the object path, the component and the field.
void CheckReferences(GameObject& root, const std::string& file, ContentReport& report);

}  // namespace Engine
