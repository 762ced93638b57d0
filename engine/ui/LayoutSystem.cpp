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

// On one object: the safe area first (it sets the rectangle), then the fitter (its size), then the group
// (its children); scroll views last of all, once their content is laid out.
int Rank(const Component& c) {
    if (dynamic_cast<const SafeArea*>(&c))
        return 0;
    if (dynamic_cast<const ContentSizeFitter*>(&c))
        return 1;
    if (dynamic_cast<const LayoutGroup*>(&c))
        return 2;
    return 3;
}

}  // namespace

void LayoutSystem::Add(Component& c) {
    const Ref<Component> ref(&c);
    if (std::find(members_.begin(), members_.end(), ref) == members_.end())
        members_.push_back(ref);
}

void LayoutSystem::Remove(Component& c) {
    const Ref<Component> ref(&c);
    std::erase(members_, ref);
}

void LayoutSystem::Leave(Component& c) {
    if (auto* system = c.world().FindSystem<LayoutSystem>())
        system->Remove(c);
}

void LayoutSystem::Run() {
    std::erase_if(members_, [](const Ref<Component>& r) { return r.Get() == nullptr; });
    struct Entry {
        Component* component;
        RectTransform* rect;
        int depth;
        int rank;
    };
    std::vector<Entry> entries;
    entries.reserve(members_.size());
    for (const Ref<Component>& r : members_) {
        Component* c = r.Get();
        if (!c->isActiveAndEnabled() || c->destroying() || c->gameObject().doomed())
            continue;
        if (auto* rect = c->gameObject().GetComponent<RectTransform>())
            entries.push_back({c, rect, Depth(c->gameObject()), Rank(*c)});
    }
    // Parents before children: a child's rectangle depends on its parent's.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& l, const Entry& r) {
        if ((l.rank == 3) != (r.rank == 3))
            return r.rank == 3;
        if (l.depth != r.depth)
            return l.depth < r.depth;
        return l.rank < r.rank;
    });
    for (const Entry& e : entries) {
        if (auto* s = dynamic_cast<SafeArea*>(e.component))
            s->SetLayout(*e.rect);
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(e.component))
            f->SetLayout(*e.rect);
        else if (auto* g = dynamic_cast<LayoutGroup*>(e.component))
            g->SetLayout(*e.rect);
        else if (auto* v = dynamic_cast<ScrollRect*>(e.component))
            v->Clamp();
    }
}

}  // namespace Engine
