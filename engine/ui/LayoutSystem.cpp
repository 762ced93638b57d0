#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

namespace {

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) ++depth;
    return depth;
}

}  // namespace

void LayoutSystem::Add(Component& c) {
    for (const Member& m : members_) {
        if (m.component.Get() == &c)
            return;
    }
    // On one object: the safe area first (it sets the rectangle), then the fitter (its size), then the
    // group (its children); scroll views last of all, once their content is laid out.
    Kind kind = Kind::Scroll;
    if (dynamic_cast<const SafeArea*>(&c))
        kind = Kind::SafeArea;
    else if (dynamic_cast<const ContentSizeFitter*>(&c))
        kind = Kind::Fitter;
    else if (dynamic_cast<const LayoutGroup*>(&c))
        kind = Kind::Group;
    members_.push_back({Ref<Component>(&c), kind, {}});
}

void LayoutSystem::Remove(Component& c) {
    std::erase_if(members_, [&c](const Member& m) { return m.component.Get() == &c; });
}

void LayoutSystem::Leave(Component& c) {
    if (auto* system = c.world().FindSystem<LayoutSystem>())
        system->Remove(c);
}

void LayoutSystem::Run() {
    std::erase_if(members_, [](const Member& m) { return m.component.Get() == nullptr; });
    entries_.clear();
    for (Member& m : members_) {
        Component* c = m.component.Get();
        GameObject& object = c->gameObject();
        if (!c->isActiveAndEnabled() || c->destroying() || object.doomed())
            continue;
        Component* rect = m.rect.Get();
        if (rect == nullptr || &rect->gameObject() != &object) {
            rect = object.GetComponent<RectTransform>();
            m.rect = Ref<Component>(rect);
        }
        if (rect != nullptr)
            entries_.push_back({c, rect, m.kind, Depth(object)});
    }
    // Parents before children: a child's rectangle depends on its parent's; scroll views after everything.
    const auto before = [](const Entry& l, const Entry& r) {
        if ((l.kind == Kind::Scroll) != (r.kind == Kind::Scroll))
            return r.kind == Kind::Scroll;
        if (l.depth != r.depth)
            return l.depth < r.depth;
        return l.kind < r.kind;
    };
    // Mostly in order already from the last pass, as members join in the order they are enabled.
    if (!std::is_sorted(entries_.begin(), entries_.end(), before))
        std::stable_sort(entries_.begin(), entries_.end(), before);
    for (const Entry& e : entries_) {
        auto& rect = static_cast<RectTransform&>(*e.rect);
        switch (e.kind) {
            case Kind::SafeArea:
                static_cast<SafeArea*>(e.component)->SetLayout(rect);
                break;
            case Kind::Fitter:
                static_cast<ContentSizeFitter*>(e.component)->SetLayout(rect);
                break;
            case Kind::Group:
                static_cast<LayoutGroup*>(e.component)->SetLayout(rect);
                break;
            case Kind::Scroll:
                if (auto* v = dynamic_cast<ScrollRect*>(e.component))
                    v->Clamp();
                break;
        }
    }
}

}  // namespace Engine
