/*
 * Turns a JSON document into a tree of plain nodes, and such a tree into game objects. Reading
 * flattens included templates: the included nodes are copied and the including node's members laid
 * over the copy, so building works from one finished tree. Building has a fixed order: create the
 * detached objects with their components, resolve object references across them, then hand the
 * root to the world. Problems are collected in a ContentReport with file, object path and field,
 * and the work goes on with what could be read.
 */
#include "engine/data/Template.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"

namespace Engine {

namespace {

std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// [x, y] or [x, y, z] or {"x":..,"y":..,"z":..}
bool ReadVec3(const Json& j, Vec3& out) {
    // Two numbers give z = 0, which suits a position but not a scale; the caller corrects that.
    // All elements are checked before the first is converted, so a bad array leaves `out`
    // untouched.
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        for (const auto& e : j) {
            if (!e.is_number())
                return false;
        }
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        return true;
    }
    // The local report only serves to tell success from failure. Its details are dropped, and the
    // caller reports the member as a whole.
    if (j.is_object()) {
        ContentReport local;
        FromJson(j, out, local);
        return local.Ok();
    }
    return false;
}

// Fills nodes recursively from JSON. A value of the wrong kind is reported and skipped, so the
// node keeps what it had: its default, or the value copied from an included template.
class NodeReader {
public:
    NodeReader(std::string file, ContentReport& report) : file_(std::move(file)), report_(report) {}

    void Read(const Json& j, TemplateNode& node, const std::string& path) {
        const std::string where = path.empty() ? "<root>" : path;
        if (!j.is_object()) {
            Fail(where, "", "an object", j);
            return;
        }
        // Handled ahead of the loop, wherever the member stands in the object: the assignment
        // replaces the whole node and would wipe out overrides applied before it.
        if (auto it = j.find("template"); it != j.end()) {
            if (!it->is_string()) {
                Fail(where, "template", "a template name", *it);
            } else if (const Template* inner = Assets::GetTemplate(it->get<std::string>())) {
                // The copy brings the included root's name along, so a child that gives no name of
                // its own takes that one in place of its "Object" fallback.
                node = inner->root();
            } else {
                Fail(where, "template", "an existing template", *it);
            }
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            if (key == "template")
                continue;
            if (key == "name") {
                if (v.is_string()) {
                    node.name = v.get<std::string>();
                } else {
                    Fail(where, key, "a string", v);
                }
            } else if (key == "active") {
                if (v.is_boolean()) {
                    node.active = v.get<bool>();
                } else {
                    Fail(where, key, "true or false", v);
                }
            } else if (key == "position") {
                if (!ReadVec3(v, node.position))
                    Fail(where, key, "[x, y] or [x, y, z]", v);
            } else if (key == "rotation") {
                if (v.is_number()) {
                    node.rotation = v.get<float>();
                } else {
                    Fail(where, key, "a number of degrees", v);
                }
            } else if (key == "scale") {
                Vec3 s{1, 1, 1};
                if (ReadVec3(v, s)) {
                    // ReadVec3 left z at 0 here, which would flatten the object: [2, 3] has to
                    // become (2, 3, 1).
                    if (v.is_array() && v.size() == 2)
                        s.z = 1;
                    node.scale = s;
                } else {
                    Fail(where, key, "[x, y] or [x, y, z]", v);
                }
            } else if (key == "components") {
                ReadComponents(v, node, where);
            } else if (key == "children") {
                if (!v.is_array()) {
                    Fail(where, key, "an array of objects", v);
                    continue;
                }
                // Children are appended behind those of an included template and are not matched
                // by name, so a child listed here extends the copy and does not override one in
                // it.
                for (std::size_t i = 0; i < v.size(); ++i) {
                    TemplateNode child;
                    child.name = "Object" + std::to_string(i);
                    // The name is looked up ahead of Read because errors inside the child need its
                    // path, and Read sets node.name only when it reaches that member.
                    const std::string childName =
                        v[i].is_object() && v[i].contains("name") && v[i]["name"].is_string()
                            ? v[i]["name"].get<std::string>()
                            : child.name;
                    // A child that is not an object is reported inside Read and still added, as an
                    // empty node with its fallback name.
                    Read(v[i], child, ChildPath(path, childName));
                    node.children.push_back(std::move(child));
                }
            }
            // Other members are notes for authors and ignored.
        }
    }

private:
    void ReadComponents(const Json& v, TemplateNode& node, const std::string& where) {
        if (!v.is_array()) {
            Fail(where, "components", "an array of components", v);
            return;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Json& c = v[i];
            const std::string field = "components[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Fail(where, field, "an object with a \"type\"", c);
                continue;
            }
            const std::string type = c["type"].get<std::string>();
            if (ComponentRegistry::Find(type) == nullptr) {
                Fail(where, field + ".type", "a registered component type", c["type"]);
                continue;
            }
            // Works on a copy because the document is const. "type" selects the component and is
            // taken out, so that only its fields are stored or merged.
            Json fields = c;
            fields.erase("type");
            // A type the included template already has: these fields override its fields.
            bool merged = false;
            // The search also meets entries added earlier from this same list, so a node holds at
            // most one component of each type name. The merge is a JSON merge patch: {"tag":
            // "bee", "count": 3} patched with {"tag": "queen"} gives {"tag": "queen", "count": 3}.
            // A null removes the field, and an array is replaced whole.
            for (auto& existing : node.components) {
                if (existing.type == type) {
                    existing.fields.merge_patch(fields);
                    merged = true;
                    break;
                }
            }
            if (!merged)
                node.components.push_back(TemplateComponent{type, std::move(fields)});
        }
    }

    void Fail(const std::string& where, const std::string& field, std::string expected, const Json& found) {
        report_.Add(ContentError{file_, where, field, std::move(expected), DescribeJson(found)});
    }

    std::string file_;
    ContentReport& report_;
};

// Parents come before their children and siblings in list order. The root's name is left out of
// the paths: B1 below B is "B/B1".
void VisitNode(
    const TemplateNode& node, const std::string& path, const std::string& type,
    const std::function<void(const std::string&, const TemplateNode&, const TemplateComponent&)>& visit) {
    for (const auto& c : node.components) {
        if (c.type == type)
            visit(path, node, c);
    }
    for (const auto& child : node.children) VisitNode(child, ChildPath(path, child.name), type, visit);
}

// Creates one object and, by recursion, everything below it. References stay unresolved, since
// their targets may not exist yet.
std::unique_ptr<GameObject> Build(World& world, const TemplateNode& node, const std::string& file,
                                  const std::string& path, ContentReport& report) {
    auto object = world.CreateDetached(node.name);
    object->SetActive(node.active);
    object->transform().SetLocalPosition(node.position);
    object->transform().SetLocalRotation(node.rotation);
    object->transform().SetLocalScale(node.scale);
    // Paths in build reports start with the root's name ("lost/Gen"), while those of NodeReader
    // start below it ("Gen").
    const std::string where = path.empty() ? node.name : path;
    for (const auto& c : node.components) {
        const ComponentType* type = ComponentRegistry::Find(c.type);
        if (type == nullptr)
            continue;  // reported when the template was read
        auto component = type->create();
        // Read before the component is attached, so AddComponent receives it with its authored
        // values.
        type->read(*component, c.fields, JsonContext{&report, file, where + ":" + c.type, {}});
        object->AddComponent(std::move(component));
    }
    for (const auto& child : node.children) {
        world.Adopt(Build(world, child, file, ChildPath(where, child.name), report), object.get());
    }
    return object;
}

// Every registered component of a built tree with the context that names it (file, object path:type).
void ForEachComponentType(
    GameObject& object, const std::string& file, const std::string& path, ContentReport& report,
    const std::function<void(const ComponentType&, Component&, GameObject&, const JsonContext&)>& visit) {
    for (const auto& c : object.components()) {
        const Component& component = *c;
        // typeid on a reference to a polymorphic object gives its dynamic type, so a derived
        // component is looked up under its own registration, not its base's.
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(component)));
        if (type == nullptr)
            continue;
        visit(*type, *c, object, JsonContext{&report, file, path + ":" + type->name, {}});
    }
    for (const auto& child : object.children())
        ForEachComponentType(*child, file, path + "/" + child->name(), report, visit);
}

// Needs the complete tree: a path may lead up, down or to a sibling built later, as "B/B1" on the
// root does.
void ResolveTree(GameObject& object, const std::string& file, const std::string& path,
                 ContentReport& report) {
    ForEachComponentType(object, file, path, report,
                         [](const ComponentType& type, Component& c, GameObject& o, const JsonContext& ctx) {
                             type.resolve(c, o, ctx);
                         });
}

}  // namespace

std::unique_ptr<Template> Template::FromJson(const Json& j, std::string name, std::string file,
                                             ContentReport& report) {
    if (!j.is_object()) {
        report.Add(ContentError{file, "<root>", "", "a template object", DescribeJson(j)});
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    t->name_ = std::move(name);
    t->file_ = std::move(file);
    // The asset name is the fallback for a document without "name", so it is set before Read. The
    // parameters were moved from above, hence the use of the members.
    t->root_.name = t->name_;
    NodeReader(t->file_, report).Read(j, t->root_, "");
    return t;
}

void Template::ForEachComponent(const std::string& type,
                                const std::function<void(const std::string&, const TemplateNode&,
                                                         const TemplateComponent&)>& visit) const {
    VisitNode(root_, "", type, visit);
}

GameObject* Instantiate(World& world, const Template& tmpl, GameObject* parent) {
    ContentReport report;
    auto root = BuildDetached(world, tmpl, report);
    // The flag is set after the first build even if the report was empty, so problems that show up
    // only in a later build are not logged.
    if (!tmpl.reported) {
        report.LogErrors();
        tmpl.reported = true;
    }
    // Last, because entering the world is what wakes the objects, and their Awake may already use
    // the references. The result is owned by the tree it joined, not by the caller.
    return &world.Adopt(std::move(root), parent);
}

std::unique_ptr<GameObject> BuildDetached(World& world, const Template& tmpl, ContentReport& report) {
    auto root = Build(world, tmpl.root(), tmpl.file(), "", report);
    // Starts from the root's name so that reference errors carry the same paths as the field
    // errors from Build.
    ResolveTree(*root, tmpl.file(), root->name(), report);
    return root;
}

// Expects a tree whose references were resolved, such as one from BuildDetached; before that step
// a required reference counts as unbound.
void CheckReferences(GameObject& root, const std::string& file, ContentReport& report) {
    ForEachComponentType(root, file, root.name(), report,
                         [](const ComponentType& type, Component& c, GameObject&, const JsonContext& ctx) {
                             type.checkReferences(c, ctx);
                         });
}

GameObject* Instantiate(World& world, const std::string& templateName, GameObject* parent) {
    const Template* t = Assets::GetTemplate(templateName);
    if (t == nullptr)
        return nullptr;
    return Instantiate(world, *t, parent);
}

}  // namespace Engine
