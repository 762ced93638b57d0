#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "engine/data/Sprite.h"

namespace Engine {

class Template;

// Loads authored assets by name from the content folder and keeps them for the life of the process.
// A missing or broken asset is reported once and yields null (or, for a definition, nothing).
class Assets {
public:
    static const Sprite* GetSprite(const std::string& name);
    static const Template* GetTemplate(const std::string& name);
    // The template a scene is made of, from content/scenes/<name>.json.
    static const Template* GetScene(const std::string& name);
    // A plain authored object from content/definitions/<name>.json, read through its Visit member.
    template <class T>
    static const T* GetDefinition(const std::string& name) {
        auto key = std::make_pair(std::type_index(typeid(T)), name);
        auto& cache = Definitions();
        if (auto it = cache.find(key); it != cache.end()) return static_cast<const T*>(it->second.get());
        std::shared_ptr<void> loaded;
        if (auto text = ReadAsset("definitions", name, ".json")) {
            auto value = std::make_shared<T>();
            ContentReport report;
            const std::string file = Content::File("definitions", name, ".json");
            if (FromJsonText(*text, *value, report, file)) {
                loaded = value;
            } else {
                report.LogErrors();
                loaded = value;  // what could be read stays usable; the errors are in the log
            }
        }
        cache[key] = loaded;
        return static_cast<const T*>(loaded.get());
    }
    // Registers an object made in code under a definition name (tests, generated content).
    template <class T>
    static void SetDefinition(const std::string& name, T value) {
        Definitions()[std::make_pair(std::type_index(typeid(T)), name)] = std::make_shared<T>(std::move(value));
    }
    static void AddTemplate(std::unique_ptr<Template> tmpl);
    // Forgets everything loaded (tests that change the content folder).
    static void Clear();

    // A name may hold subfolders ("zones/zone2") but never leaves the content folder.
    static bool IsSafeName(const std::string& name);
    static std::optional<std::string> ReadAsset(const std::string& folder, const std::string& name,
                                                const std::string& extension);

private:
    static const Template* LoadTemplate(const std::string& folder, const std::string& name);
    using DefinitionKey = std::pair<std::type_index, std::string>;
    static std::map<DefinitionKey, std::shared_ptr<void>>& Definitions();
};

// An authored reference to an asset by name: a sprite, a template or a definition.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string n) : name(std::move(n)) {}
    const T* Get() const {
        if (name.empty()) return nullptr;
        if constexpr (std::is_same_v<T, Sprite>) {
            return Assets::GetSprite(name);
        } else if constexpr (std::is_same_v<T, Template>) {
            return Assets::GetTemplate(name);
        } else {
            return Assets::GetDefinition<T>(name);
        }
    }
    const T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    std::string name;
};

template <class T>
struct JsonTraits<AssetRef<T>> {
    static Json Write(const AssetRef<T>& r) { return Json(r.name); }
    static bool Read(const Json& j, AssetRef<T>& r, std::string& expected) {
        if (!j.is_string() || !Assets::IsSafeName(j.get<std::string>())) {
            expected = "an asset name";
            return false;
        }
        r.name = j.get<std::string>();
        return true;
    }
};

}  // namespace Engine
