#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

namespace {

bool Active(const Collider2D& c) {
    const GameObject& o = c.gameObject();
    return c.enabled() && o.activeInHierarchy() && !c.destroying() && !o.doomed();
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

Physics2D::~Physics2D() {
    for (auto& layer : layers_) {
        for (const Proxy& p : layer) {
            if (p.collider != nullptr)
                p.collider->physics_ = nullptr;
        }
    }
}

namespace {

int ClampLayer(int layer) {
    return layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

}  // namespace

void Physics2D::Register(Collider2D& collider) {
    collider.physicsId_ = nextId_++;
    collider.physics_ = this;
    const int layer = ClampLayer(collider.layer);
    collider.physicsLayer_ = layer;
    collider.physicsSlot_ = layers_[layer].size();
    layers_[layer].emplace_back().collider = &collider;
    ++unsorted_[layer];
}

void Physics2D::Unlist(Collider2D& collider) {
    if (collider.physics_ != this)
        return;
    layers_[collider.physicsLayer_][collider.physicsSlot_].collider = nullptr;
    holes_ = true;
    collider.physics_ = nullptr;
}

// In the order they were enabled in, which is the order of their ids.
std::vector<Collider2D*> Physics2D::ActiveColliders() const {
    std::vector<Collider2D*> out;
    for (const auto& layer : layers_) {
        for (const Proxy& p : layer) {
            if (p.collider != nullptr && Active(*p.collider))
                out.push_back(p.collider);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->physicsId_ < y->physicsId_; });
    return out;
}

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

// Drops the forgotten proxies and moves colliders whose layer changed to their new list.
void Physics2D::Compact() {
    for (int l = 0; l < kLayers; ++l) {
        auto& list = layers_[l];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Collider2D* c = list[i].collider;
            if (c == nullptr)
                continue;
            const int layer = ClampLayer(c->layer);
            if (layer != l) {
                c->physicsLayer_ = layer;
                c->physicsSlot_ = layers_[layer].size();
                layers_[layer].emplace_back().collider = c;
                ++unsorted_[layer];
                continue;
            }
            if (kept != i) {
                list[kept] = list[i];
                c->physicsSlot_ = kept;
            }
            ++kept;
        }
        list.resize(kept);
    }
    holes_ = false;
}

// Takes every active collider's outline as it is now and puts each list back in order along x. A collider
// found on another layer than its list's (its layer was changed) stops the pass: false.
bool Physics2D::RefreshOutlines() {
    for (int l = 0; l < kLayers; ++l) {
        float widest = 0;
        std::size_t triggers = 0;
        for (Proxy& p : layers_[l]) {
            if (ClampLayer(p.collider->layer) != l)
                return false;
            p.active = Active(*p.collider);
            if (!p.active)
                continue;  // keeps its last bounds, and so its place in the order
            const Collider2D& c = *p.collider;
            p.trigger = c.isTrigger;
            triggers += p.trigger ? 1 : 0;
            p.object = &c.gameObject();
            const std::uint64_t placement = c.transform().changeCount();
            const Vec2 measures = c.ShapeMeasures();
            if (placement != p.placement || !(c.offset == p.offset) || !(measures == p.measures)) {
                p.shape = c.WorldShape();
                p.placement = placement;
                p.offset = c.offset;
                p.measures = measures;
                const Rect box = p.shape.Bounds();
                p.minX = box.x;
                p.minY = box.y;
                p.maxX = box.x + box.width;
                p.maxY = box.y + box.height;
                p.width = box.width;
            }
            widest = std::max(widest, p.width);
        }
        widest_[l] = widest;
        triggers_[l] = triggers;
        if (!layers_[l].empty())
            SortLayer(l, unsorted_[l]);
        unsorted_[l] = 0;
    }
    return true;
}

void Physics2D::Refresh() {
    if (holes_)
        Compact();
    if (!RefreshOutlines()) {
        Compact();
        RefreshOutlines();
    }
}

void Physics2D::SortLayer(int layer, std::size_t unsorted) {
    auto& list = layers_[layer];
    // Many newcomers at once (a zone full of bees appearing) are sorted in one go; otherwise the list is
    // nearly in order and insertion moves only what passed a neighbour.
    if (unsorted > 32) {
        std::sort(list.begin(), list.end(), [](const Proxy& x, const Proxy& y) { return x.minX < y.minX; });
        for (std::size_t i = 0; i < list.size(); ++i) list[i].collider->physicsSlot_ = i;
        return;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (!(list[i].minX < list[i - 1].minX))
            continue;
        const Proxy moving = list[i];
        std::size_t j = i;
        for (; j > 0 && moving.minX < list[j - 1].minX; --j) {
            list[j] = list[j - 1];
            list[j].collider->physicsSlot_ = j;
        }
        list[j] = moving;
        moving.collider->physicsSlot_ = j;
    }
}

void Physics2D::FindContacts() {
    current_.clear();
    // Called for pairs whose bounds overlap along x; most of them are still apart along y.
    auto test = [this](const Proxy& p, const Proxy& q) {
        if (q.minY > p.maxY || p.minY > q.maxY)
            return;
        if (!p.trigger && !q.trigger)
            return;
        if (p.object == q.object)
            return;
        if (!Shape2D::Overlap(p.shape, q.shape))
            return;
        Collider2D* a = p.collider;
        Collider2D* b = q.collider;
        if (b->physicsId_ < a->physicsId_)
            std::swap(a, b);
        current_.push_back({a->physicsId_, b->physicsId_, a, b});
    };
    for (int la = 0; la < kLayers; ++la) {
        const auto& listA = layers_[la];
        if (listA.empty())
            continue;
        // Only pairs with a trigger report anything: a layer of plain colliders (still generators and
        // bases) is not swept against itself, nor against another layer without triggers.
        if (LayersTouch(la, la) && triggers_[la] > 0) {
            for (std::size_t i = 0; i < listA.size(); ++i) {
                const Proxy& p = listA[i];
                if (!p.active)
                    continue;
                for (std::size_t j = i + 1; j < listA.size() && listA[j].minX <= p.maxX; ++j) {
                    if (listA[j].active)
                        test(p, listA[j]);
                }
            }
        }
        for (int lb = la + 1; lb < kLayers; ++lb) {
            const auto& listB = layers_[lb];
            if (listB.empty() || !LayersTouch(la, lb) || triggers_[la] + triggers_[lb] == 0)
                continue;
            // Both lists are in order along x, so the first collider of B that can reach the next one of A
            // only ever moves on.
            std::size_t first = 0;
            for (const Proxy& p : listA) {
                if (!p.active)
                    continue;
                const float from = p.minX - widest_[lb];
                while (first < listB.size() && listB[first].minX < from) ++first;
                for (std::size_t j = first; j < listB.size() && listB[j].minX <= p.maxX; ++j) {
                    const Proxy& q = listB[j];
                    if (q.active && !(p.minX > q.maxX))
                        test(p, q);
                }
            }
        }
    }
    std::sort(current_.begin(), current_.end());
}

void Physics2D::Step(World& /*world*/) {
    Refresh();
    FindContacts();

    ended_.clear();
    began_.clear();
    std::set_difference(contacts_.begin(), contacts_.end(), current_.begin(), current_.end(),
                        std::back_inserter(ended_));
    std::set_difference(current_.begin(), current_.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(began_));
    contacts_.swap(current_);
    dueExits_.push_back(&ended_);
    // The handlers may change anything, even destroy colliders at once: a collider forgotten meanwhile takes
    // its reports still due with it (see Forget), so each entry is read afresh before it is told.
    TellDue(ended_, false);
    TellDue(began_, true);
    dueExits_.pop_back();
    ended_.clear();
    began_.clear();
}

std::vector<Physics2D::Contact> Physics2D::Unlink(Collider2D& collider) {
    const std::uint64_t id = collider.physicsId_;
    Unlist(collider);
    collider.physicsId_ = 0;
    std::vector<Contact> ending;
    if (id == 0)
        return ending;
    for (Telling* t : telling_) {
        if (t->a == &collider || t->b == &collider)
            t->gone = true;
    }
    const auto involves = [id](const Contact& c) {
        return c.colliderA != nullptr && (c.a == id || c.b == id);
    };
    // Ends still due to be told (this phase's, or those of another collider forgotten just before) are
    // told now, while both sides exist.
    for (std::vector<Contact>* list : dueExits_) {
        for (Contact& c : *list) {
            if (involves(c)) {
                ending.push_back(c);
                c.colliderA = c.colliderB = nullptr;
            }
        }
    }
    // A contact whose start is still to be told in this phase never began for its handlers: neither is.
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.a != id && c.b != id)
            return false;
        const bool startDue = std::any_of(began_.begin(), began_.end(), [&](const Contact& b) {
            return b.colliderA != nullptr && b.a == c.a && b.b == c.b;
        });
        if (!startDue)
            ending.push_back(c);
        return true;
    });
    for (Contact& c : began_) {
        if (involves(c))
            c.colliderA = c.colliderB = nullptr;
    }
    return ending;
}

void Physics2D::Forget(Collider2D& collider) {
    std::vector<Contact> ending = Unlink(collider);
    if (ending.empty())
        return;
    // Listed while they are told: a handler that destroys another collider at once takes its part with it.
    dueExits_.push_back(&ending);
    TellDue(ending, false);
    dueExits_.pop_back();
}

void Physics2D::TellDue(std::vector<Contact>& due, bool enter) {
    for (std::size_t i = 0; i < due.size(); ++i) {
        const Contact c = due[i];
        due[i].colliderA = due[i].colliderB = nullptr;  // taken: nothing scrubs or tells it again
        if (c.colliderA != nullptr)
            Report(c, enter);
    }
}

void Physics2D::Drop(Collider2D& collider) {
    Unlink(collider);
}

void Physics2D::Report(Contact contact, bool enter) {
    Telling telling{contact.colliderA, contact.colliderB};
    telling_.push_back(&telling);
    const auto tell = [&](Collider2D* self, Collider2D* other) {
        if (telling.gone)
            return;
        CallComponents(self->gameObject(), [&](Component& c) {
            if (telling.gone)
                return;  // one side went during an earlier handler
            if (enter) {
                c.OnTriggerEnter2D(*other);
            } else {
                c.OnTriggerExit2D(*other);
            }
        });
    };
    tell(contact.colliderA, contact.colliderB);
    tell(contact.colliderB, contact.colliderA);
    telling_.pop_back();
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.physicsId_ == 0 || b.physicsId_ == 0)
        return false;
    Contact key{std::min(a.physicsId_, b.physicsId_), std::max(a.physicsId_, b.physicsId_), nullptr, nullptr};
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
