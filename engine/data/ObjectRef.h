#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Json.h"

namespace Engine {

// Marks a reference that a component can do without (see ObjectRef).
struct OptionalRef {};
inline constexpr OptionalRef kOptionalRef{};

// An authored reference to another object of the same template, written as a path relative to the object
// that holds the field ("../Base", "Visual/Icon", "." for itself). It is resolved when the template is
// built, before any Awake runs. T is GameObject or a component type found on that object.
//
// Every reference is required: the content check wants it bound in every template. A component that works
// without one declares the field `ObjectRef<T> field{kOptionalRef};`.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(OptionalRef) : optional_(true) {}
    explicit ObjectRef(std::string p) : path(std::move(p)) {}

    T* Get() const { return target_.Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(T* t) { target_ = Ref<T>(t); }

    // Returns false when the path is set but leads nowhere.
    bool Resolve(GameObject& from) {
        if (path.empty())
            return true;
        GameObject* o = from.Find(path);
        if (o == nullptr)
            return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            target_ = Ref<T>(o);
        } else {
            T* c = o->GetComponent<T>();
            if (c == nullptr)
                return false;
            target_ = Ref<T>(c);
        }
        return true;
    }

    bool optional() const { return optional_; }

    std::string path;

private:
    Ref<T> target_;
    bool optional_ = false;
};

template <class T>
struct JsonTraits<ObjectRef<T>> {
    static Json Write(const ObjectRef<T>& r) { return Json(r.path); }
    static bool Read(const Json& j, ObjectRef<T>& r, std::string& expected) {
        if (!j.is_string()) {
            expected = "an object path (string)";
            return false;
        }
        r.path = j.get<std::string>();
        return true;
    }
};

template <class T>
struct IsObjectRef : std::false_type {};
template <class T>
struct IsObjectRef<ObjectRef<T>> : std::true_type {};

// Resolves every ObjectRef among a record's fields, nested records and lists included.
class RefResolver {
public:
    RefResolver(GameObject& from, const JsonContext& ctx) : from_(from), ctx_(ctx) {}

    template <class F>
    void operator()(const char* name, F& field) {
        // Only fields that can hold a reference get a context of their own (it copies the file and path):
        // a template's every instance resolves every field.
        if constexpr (MayHoldRefs<F>())
            Resolve(field, ctx_.Member(name));
    }

private:
    template <class F>
    static constexpr bool MayHoldRefs() {
        if constexpr (IsObjectRef<F>::value) {
            return true;
        } else if constexpr (IsVector<F>::value) {
            return MayHoldRefs<typename F::value_type>();
        } else {
            return Visitable<F> && !HasJsonTraits<F>;
        }
    }

    template <class F>
    void Resolve(F& field, const JsonContext& ctx) {
        if constexpr (IsObjectRef<F>::value) {
            if (!field.Resolve(from_)) {
                ctx.Fail("an object at this path", Json(field.path));
            }
        } else if constexpr (IsVector<F>::value) {
            for (std::size_t i = 0; i < field.size(); ++i) Resolve(field[i], ctx.Element(i));
        } else if constexpr (Visitable<F> && !HasJsonTraits<F>) {
            JsonContext inner = ctx;
            inner.path = ctx.path.empty() ? ctx.field : ctx.path + "." + ctx.field;
            inner.field.clear();
            RefResolver nested(from_, inner);
            field.Visit(nested);
        }
    }

    GameObject& from_;
    const JsonContext& ctx_;
};

}  // namespace Engine
