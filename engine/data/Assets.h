#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/data/Json.h"
#include "engine/data/Sprite.h"

namespace Engine {

class Template;

// The kinds of a family of definitions: zone definitions, say, are worker-zone or base-zone definitions,
// and a list of zones names them all by asset name. A kind registers under its base with the name that a
// document's "type" member gives; a document without "type" is read as the base itself.
class DefinitionKinds {
public:
    template <class Base, class Kind>
    static bool Register(std::string typeName) {
        static_assert(std::is_base_of_v<Base, Kind> && std::has_virtual_destructor_v<Base>);
        Kinds()[std::type_index(typeid(Base))][std::move(typeName)] = Factory{
            [](const Json& j, ContentReport& report, const std::string& file) -> std::shared_ptr<void> {
                auto kind = std::make_shared<Kind>();
                FromJson(j, *kind, report, file);
                // Stored as the base pointer: the reader casts back to Base.
                return std::shared_ptr<void>(kind, static_cast<Base*>(kind.get()));
            }};
        return true;
    }

    // The registered kind that the document names, or a plain T; filled from the document either way.
    template <class T>
    static std::shared_ptr<T> Create(const Json& j, ContentReport& report, const std::string& file) {
        if constexpr (std::has_virtual_destructor_v<T>) {
            auto family = Kinds().find(std::type_index(typeid(T)));
            if (family != Kinds().end() && j.is_object() && j.contains("type")) {
                const Json& type = j["type"];
                auto kind =
                    type.is_string() ? family->second.find(type.get<std::string>()) : family->second.end();
                if (kind == family->second.end()) {
                    report.Add(ContentError{file, "", "type", "a registered kind", type.dump()});
                } else {
                    std::shared_ptr<void> made = kind->second.make(j, report, file);
                    return std::shared_ptr<T>(made, static_cast<T*>(made.get()));
                }
            }
        }
        auto plain = std::make_shared<T>();
        FromJson(j, *plain, report, file);
        return plain;
    }

private:
    struct Factory {
        std::function<std::shared_ptr<void>(const Json&, ContentReport&, const std::string&)> make;
    };
    static std::map<std::type_index, std::map<std::string, Factory>>& Kinds();
};

// Loads authored assets by name from the content folder and keeps them for the life of the process.
// A missing or broken asset is reported once and yields null (or, for a definition, nothing).
class Assets {
public:
    // While one stands, a missing asset is reported with the place that named it ("file at path, field
    // ..."), so the author knows which reference to mend.
    class ReferredFrom {
    public:
        explicit ReferredFrom(const std::string& where);
        ~ReferredFrom();
        ReferredFrom(const ReferredFrom&) = delete;
        ReferredFrom& operator=(const ReferredFrom&) = delete;

    private:
        const std::string* previous_;
    };

    // The one kept copy of `text`, for the life of the process (the places that content names assets from).
    static const std::string* Intern(std::string text);

    static const Sprite* GetSprite(const std::string& name);
    static const Template* GetTemplate(const std::string& name);
    // The template a scene is made of, from content/scenes/<name>.json.
    static const Template* GetScene(const std::string& name);
    // A plain authored object from content/definitions/<name>.json, read through its Visit member. For a
    // family of definitions (a base with registered kinds, see DefinitionKinds) the document's "type" member
    // names the kind to build; the result is then that kind, seen as T.
    template <class T>
    static const T* GetDefinition(const std::string& name) {
        auto key = std::make_pair(std::type_index(typeid(T)), name);
        auto& cache = Definitions();
        if (auto it = cache.find(key); it != cache.end())
            return static_cast<const T*>(it->second.get());
        std::shared_ptr<void> loaded;
        if (auto text = ReadAsset("definitions", name, ".json")) {
            ContentReport report;
            const std::string file = Content::File("definitions", name, ".json");
            const Json j = ParseJson(*text, report, file);
            if (!j.is_discarded()) {
                std::shared_ptr<T> value = DefinitionKinds::Create<T>(j, report, file);
                loaded = std::shared_ptr<void>(value, value.get());
            }
            report.LogErrors();  // what could be read stays usable; the errors are in the log
        }
        cache[key] = loaded;
        return static_cast<const T*>(loaded.get());
    }
    // Registers an object made in code under a definition name (tests, generated content).
    template <class T>
    static void SetDefinition(const std::string& name, T value) {
        Definitions()[std::make_pair(std::type_index(typeid(T)), name)] =
            std::make_shared<T>(std::move(value));
        ++Generation();
    }
    // The same for a kind of a definition family, seen as its base.
    template <class T>
    static void SetDefinition(const std::string& name, std::shared_ptr<T> value) {
        Definitions()[std::make_pair(std::type_index(typeid(T)), name)] =
            std::shared_ptr<void>(value, value.get());
        ++Generation();
    }
    static void AddTemplate(std::unique_ptr<Template> tmpl);
    // Counts up whenever a loaded asset may have been replaced or freed (Clear, Add…, SetDefinition), so that
    // a reference that remembers what it found knows when to look again. Loading a new one changes nothing.
    static std::uint64_t generation() { return Generation(); }
    // A sprite made in code (tests, generated placeholders), found by its name.
    static void AddSprite(Sprite sprite);
    // Forgets everything loaded (tests that change the content folder).
    static void Clear();

    // A name may hold subfolders ("zones/zone2") but never leaves the content folder.
    static bool IsSafeName(const std::string& name);
    static std::optional<std::string> ReadAsset(const std::string& folder, const std::string& name,
                                                const std::string& extension);

private:
    static const Template* LoadTemplate(const std::string& folder, const std::string& name);
    // " (named in …)" for the reference being followed, or nothing.
    static std::string NamedIn();
    static const std::string*& Referrer();
    using DefinitionKey = std::pair<std::type_index, std::string>;
    static std::map<DefinitionKey, std::shared_ptr<void>>& Definitions();
    static std::uint64_t& Generation();
};

// An authored reference to an asset by name: a sprite, a template or a definition.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string n) : name(std::move(n)) {}
    // A copy takes what the other found only when it found something (a sprite animator copies a frame into
    // its renderer every few frames; in a run without drawing nothing is ever looked up).
    AssetRef(const AssetRef& o) : name(o.name), referrer(o.referrer), found_(o.found_), foundIn_(o.foundIn_) {
        if (found_ != nullptr)
            foundName_ = o.foundName_;
    }
    AssetRef& operator=(const AssetRef& o) {
        if (this != &o) {
            name = o.name;
            referrer = o.referrer;
            found_ = o.found_;
            foundIn_ = o.foundIn_;
            if (found_ != nullptr)
                foundName_ = o.foundName_;
        }
        return *this;
    }
    AssetRef(AssetRef&&) noexcept = default;
    AssetRef& operator=(AssetRef&&) noexcept = default;
    ~AssetRef() = default;
    const T* Get() const {
        if (name.empty())
            return nullptr;
        // Read every frame by the managers: what was found stands until the asset caches change or the
        // name does.
        if (found_ != nullptr && foundIn_ == Assets::generation() && foundName_ == name)
            return found_;
        const std::optional<Assets::ReferredFrom> from =
            referrer == nullptr ? std::nullopt : std::make_optional<Assets::ReferredFrom>(*referrer);
        const T* asset;
        if constexpr (std::is_same_v<T, Sprite>) {
            asset = Assets::GetSprite(name);
        } else if constexpr (std::is_same_v<T, Template>) {
            asset = Assets::GetTemplate(name);
        } else {
            asset = Assets::GetDefinition<T>(name);
        }
        found_ = asset;
        foundIn_ = Assets::generation();
        foundName_ = name;
        return asset;
    }
    const T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    std::string name;
    // Where it was read from, for the report of a missing asset; null for references made in code. Kept
    // once for the process (see Assets::Intern), so copying a reference (a sprite animator's frame, every
    // few frames for every bee) copies no text.
    const std::string* referrer = nullptr;

private:
    mutable const T* found_ = nullptr;
    mutable std::uint64_t foundIn_ = 0;
    mutable std::string foundName_;
};

template <class T>
struct JsonTraits<AssetRef<T>> {
    static Json Write(const AssetRef<T>& r) { return Json(r.name); }
    static void ReadAt(const Json& j, AssetRef<T>& r, const JsonContext& ctx) {
        if (!j.is_string() || !Assets::IsSafeName(j.get<std::string>())) {
            ctx.Fail("an asset name", j);
            return;
        }
        r.name = j.get<std::string>();
        std::string referrer = ctx.file;
        if (!ctx.path.empty())
            referrer += " at " + ctx.path;
        if (!ctx.field.empty())
            referrer += ", field \"" + ctx.field + "\"";
        r.referrer = Assets::Intern(std::move(referrer));
    }
};

}  // namespace Engine
