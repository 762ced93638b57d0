#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

namespace {

bool Active(const Collider2D& c) {
    return c.isActiveAndEnabled() && !c.destroying() && !c.gameObject().doomed();
}

// Sibling indices from the root down: comparing two of these compares places in hierarchy order.
std::vector<std::size_t> HierarchyPath(const GameObject& object, const World& world) {
    std::vector<std::size_t> path;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : world.roots();
        std::size_t index = 0;
        while (index < siblings.size() && siblings[index].get() != o) ++index;
        path.push_back(index);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Every active and enabled component of the object, unless the object is inactive or going away. The list is
// copied first: a handler may add or destroy components.
template <class F>
void CallComponents(GameObject& object, F&& call) {
    if (!object.activeInHierarchy() || object.doomed())
        return;
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c == nullptr || !c->isActiveAndEnabled() || c->destroying() || !c->awake())
            continue;
        call(*c);
    }
}

}  // namespace

Physics2D::Physics2D(World& /*world*/) {}

void Physics2D::Register(Collider2D& collider) {
    collider.physicsId_ = nextId_++;
    colliders_.emplace_back(&collider);
}

std::vector<Collider2D*> Physics2D::ActiveColliders() const {
    std::vector<Collider2D*> out;
    out.reserve(colliders_.size());
    for (const auto& ref : colliders_) {
        Collider2D* c = ref.Get();
        if (c != nullptr && Active(*c))
            out.push_back(c);
    }
    return out;
}

namespace {

int ClampLayer(int layer) {
    return layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

}  // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    a = ClampLayer(a);
    b = ClampLayer(b);
    if (ignore) {
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
    }
}

bool Physics2D::LayersTouch(int a, int b) const {
    return (ignored_[ClampLayer(a)] & (1u << ClampLayer(b))) == 0;
}

void Physics2D::Step(World& /*world*/) {
    std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });

    struct Proxy {
        Collider2D* collider;
        Shape2D shape;
        Rect box;
    };
    // One list per layer, each sorted along x.
    std::vector<Proxy> byLayer[32];
    for (Collider2D* c : ActiveColliders()) {
        const Shape2D shape = c->WorldShape();
        byLayer[ClampLayer(c->layer)].push_back({c, shape, shape.Bounds()});
    }
    float widest[32] = {};
    for (int l = 0; l < 32; ++l) {
        std::sort(byLayer[l].begin(), byLayer[l].end(),
                  [](const Proxy& x, const Proxy& y) { return x.box.x < y.box.x; });
        for (const Proxy& p : byLayer[l]) widest[l] = std::max(widest[l], p.box.width);
    }

    std::vector<Contact> current;
    auto test = [&current](const Proxy& p, const Proxy& q) {
        if (!p.collider->isTrigger && !q.collider->isTrigger)
            return;
        if (&p.collider->gameObject() == &q.collider->gameObject())
            return;
        if (q.box.x > p.box.x + p.box.width || p.box.x > q.box.x + q.box.width)
            return;
        if (q.box.y > p.box.y + p.box.height || p.box.y > q.box.y + q.box.height)
            return;
        if (!Shape2D::Overlap(p.shape, q.shape))
            return;
        Collider2D* a = p.collider;
        Collider2D* b = q.collider;
        if (b->physicsId_ < a->physicsId_)
            std::swap(a, b);
        current.push_back({a->physicsId_, b->physicsId_, a, b});
    };
    for (int la = 0; la < 32; ++la) {
        const auto& listA = byLayer[la];
        if (listA.empty())
            continue;
        if (LayersTouch(la, la)) {
            for (std::size_t i = 0; i < listA.size(); ++i) {
                const float right = listA[i].box.x + listA[i].box.width;
                for (std::size_t j = i + 1; j < listA.size() && listA[j].box.x <= right; ++j)
                    test(listA[i], listA[j]);
            }
        }
        for (int lb = la + 1; lb < 32; ++lb) {
            const auto& listB = byLayer[lb];
            if (listB.empty() || !LayersTouch(la, lb))
                continue;
            // Each collider of A against the colliders of B that can reach it along x.
            for (const Proxy& p : listA) {
                const float from = p.box.x - widest[lb];
                auto q = std::lower_bound(listB.begin(), listB.end(), from,
                                          [](const Proxy& x, float v) { return x.box.x < v; });
                for (; q != listB.end() && q->box.x <= p.box.x + p.box.width; ++q) test(p, *q);
            }
        }
    }
    std::sort(current.begin(), current.end());

    std::vector<Contact> ended;
    std::vector<Contact> began;
    std::set_difference(contacts_.begin(), contacts_.end(), current.begin(), current.end(),
                        std::back_inserter(ended));
    std::set_difference(current.begin(), current.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(began));
    contacts_ = std::move(current);
    // The handlers may change anything, even destroy colliders at once; the reports work on their own copies
    // and check every handle before use.
    for (const Contact& c : ended) Report(c, false);
    for (const Contact& c : began) Report(c, true);
}

void Physics2D::Forget(Collider2D& collider) {
    const std::uint64_t id = collider.physicsId_;
    collider.physicsId_ = 0;
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.a != id && c.b != id)
            return false;
        ended.push_back(c);
        return true;
    });
    for (const Contact& c : ended) Report(c, false);
}

void Physics2D::Report(const Contact& contact, bool enter) {
    const auto tell = [enter](Collider2D* self, Collider2D* other, const Ref<Collider2D>& otherRef) {
        if (self == nullptr || other == nullptr)
            return;
        CallComponents(self->gameObject(), [&](Component& c) {
            if (otherRef.Get() == nullptr)
                return;  // gone during an earlier handler
            if (enter) {
                c.OnTriggerEnter2D(*other);
            } else {
                c.OnTriggerExit2D(*other);
            }
        });
    };
    tell(contact.colliderA.Get(), contact.colliderB.Get(), contact.colliderB);
    tell(contact.colliderB.Get(), contact.colliderA.Get(), contact.colliderA);
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.physicsId_ == 0 || b.physicsId_ == 0)
        return false;
    Contact key{std::min(a.physicsId_, b.physicsId_), std::max(a.physicsId_, b.physicsId_), {}, {}};
    return std::binary_search(contacts_.begin(), contacts_.end(), key);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const World& world, Vec2 point) {
    std::vector<Collider2D*> hits;
    const auto* physics = world.FindSystem<Physics2D>();
    if (physics == nullptr)
        return hits;
    for (Collider2D* c : physics->ActiveColliders()) {
        const Shape2D shape = c->WorldShape();
        if (shape.Bounds().Contains(point) && shape.Contains(point))
            hits.push_back(c);
    }
    if (hits.size() < 2)
        return hits;
    struct Ranked {
        Collider2D* collider;
        float z;
        std::vector<std::size_t> path;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(hits.size());
    for (Collider2D* c : hits) {
        ranked.push_back({c, c->transform().position().z, HierarchyPath(c->gameObject(), world)});
    }
    // Two colliders on one object keep the order they were enabled in.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& l, const Ranked& r) {
        if (l.z != r.z)
            return l.z < r.z;
        return l.path > r.path;
    });
    std::vector<Collider2D*> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked) out.push_back(r.collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(const World& world, Vec2 point) {
    const auto hits = OverlapPointAll(world, point);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace Engine
