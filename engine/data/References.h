#pragma once

#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/data/ObjectRef.h"

namespace Engine {

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

// Checks the references among a record's fields (nested records and lists included) once they were
// resolved: every required object reference must be bound, and every asset named must exist. An empty asset
// name is a choice left open (a sprite still to draw), not a fault. A definition that is named is checked in
// turn, once, against its own file (as the type the field names: the fields of a kind are not seen). Problems
// go to the context's report.
class ReferenceChecker {
public:
    explicit ReferenceChecker(const JsonContext& ctx)
        : ctx_(ctx), ownSeen_(std::make_shared<std::set<const void*>>()), seen_(*ownSeen_) {}
    ReferenceChecker(const JsonContext& ctx, std::set<const void*>& seen) : ctx_(ctx), seen_(seen) {}

    template <class F>
    void operator()(const char* name, F& field) {
        Check(field, ctx_.Member(name));
    }

private:
    template <class F>
    void Check(F& field, const JsonContext& ctx) {
        if constexpr (IsObjectRef<F>::value) {
            if (!field.optional() && field.Get() == nullptr)
                ctx.Fail("a bound reference (the component needs it)", Json(field.path));
        } else if constexpr (IsAssetRef<F>::value) {
            using Target = std::remove_cv_t<std::remove_reference_t<decltype(*field.Get())>>;
            const Target* target = field.Get();
            if (!field.name.empty() && target == nullptr)
                ctx.Fail("an existing asset", Json(field.name));
            if constexpr (Visitable<Target>) {
                if (target != nullptr && seen_.insert(target).second) {
                    const JsonContext inner{ctx.report, Content::File("definitions", field.name, ".json"), "",
                                            ""};
                    ReferenceChecker nested(inner, seen_);
                    // Only read: the checker changes nothing it visits.
                    const_cast<Target&>(*target).Visit(nested);
                }
            }
        } else if constexpr (IsVector<F>::value) {
            for (std::size_t i = 0; i < field.size(); ++i) Check(field[i], ctx.Element(i));
        } else if constexpr (IsOptional<F>::value) {
            if (field)
                Check(*field, ctx);
        } else if constexpr (Visitable<F> && !HasJsonTraits<F>) {
            JsonContext inner = ctx;
            inner.path = ctx.path.empty() ? ctx.field : ctx.path + "." + ctx.field;
            inner.field.clear();
            ReferenceChecker nested(inner, seen_);
            field.Visit(nested);
        }
    }

    const JsonContext& ctx_;
    std::shared_ptr<std::set<const void*>> ownSeen_;
    std::set<const void*>& seen_;
};

}  // namespace Engine
