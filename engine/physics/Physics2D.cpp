#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

namespace {

// Cheap flags first: only a collider that is on and enabled walks up for a destruction mark.
bool Active(const Collider2D& c, const GameObject& o) {
    return c.enabled() && !c.destroying() && o.activeInHierarchy() && !o.doomed();
}

bool Active(const Collider2D& c) {
    return Active(c, c.gameObject());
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

}  // namespace

Physics2D::Physics2D(World& /*world*/) {}

Physics2D::~Physics2D() {
    for (const Slot& s : slots_) {
        if (s.collider != nullptr)
            s.collider->physics_ = nullptr;
    }
}

namespace {

int ClampLayer(int layer) {
    return layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

constexpr std::size_t kNoPair = ~std::size_t{0};

}  // namespace

void Physics2D::Register(Collider2D& collider) {
    collider.physicsId_ = nextId_++;
    collider.physics_ = this;
    const int layer = ClampLayer(collider.layer);
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot].collider = &collider;
    slots_[slot].object = &collider.gameObject();
    collider.physicsLayer_ = layer;
    collider.physicsSlot_ = slot;
    layers_[layer].push_back(Entry{.slot = slot});
    ++unsorted_[layer];
}

void Physics2D::Unlist(Collider2D& collider) {
    if (collider.physics_ != this)
        return;
    slots_[collider.physicsSlot_].collider = nullptr;  // its entry goes, and the slot is freed, in Compact
    holes_ = true;
    collider.physics_ = nullptr;
}

// In the order they were enabled in, which is the order of their ids.
std::vector<Collider2D*> Physics2D::ActiveColliders() const {
    std::vector<Collider2D*> out;
    for (const Slot& s : slots_) {
        if (s.collider != nullptr && Active(*s.collider))
            out.push_back(s.collider);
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

// Drops the entries of forgotten colliders (freeing their slots) and moves colliders whose layer changed to
// their new list; a collider's slot, and so its contacts, stay as they are.
void Physics2D::Compact() {
    for (int l = 0; l < kLayers; ++l) {
        auto& list = layers_[l];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Entry e = list[i];
            Slot& slot = slots_[e.slot];
            Collider2D* c = slot.collider;
            if (c == nullptr) {
                // Its contacts left with it (Unlink), so nothing points at the slot any more.
                slot = Slot{};
                freeSlots_.push_back(e.slot);
                continue;
            }
            const int layer = ClampLayer(c->layer);
            if (layer != l) {
                c->physicsLayer_ = layer;
                layers_[layer].push_back(e);
                ++unsorted_[layer];
                continue;
            }
            list[kept++] = e;
        }
        list.resize(kept);
    }
    holes_ = false;
}

// Takes every active collider's outline as it is now and puts each list back in order along x. A collider
// found on another layer than its list's (its layer was changed) stops the pass: false.
bool Physics2D::RefreshOutlines() {
    for (int l = 0; l < kLayers; ++l) {
        auto& list = layers_[l];
        if (list.empty()) {
            widest_[l] = 0;
            triggers_[l] = 0;
            unsorted_[l] = 0;
            continue;
        }
        float widest = 0;
        std::size_t triggers = 0;
        for (Entry& e : list) {
            Slot& s = slots_[e.slot];
            const Collider2D& c = *s.collider;
            if (c.layer != l && ClampLayer(c.layer) != l)
                return false;
            e.active = Active(c, *s.object);
            if (!e.active)
                continue;  // keeps its last bounds, and so its place in the order
            e.trigger = c.isTrigger;
            triggers += e.trigger ? 1 : 0;
            const Transform& placed = s.object->transform();
            const std::uint64_t placement = placed.changeCount();
            // Most colliders are circles (every bee): their outline is read without a virtual call.
            const auto* circle = c.circle_ ? static_cast<const CircleCollider2D*>(&c) : nullptr;
            const Vec2 measures = circle != nullptr ? Vec2{circle->radius, 0} : c.ShapeMeasures();
            if (placement != s.placement || !(c.offset == s.offset) || !(measures == s.measures)) {
                s.shape = circle != nullptr ? circle->Outline(placed) : c.WorldShape();
                s.placement = placement;
                s.offset = c.offset;
                s.measures = measures;
                const Rect box = s.shape.Bounds();
                e.minX = box.x;
                e.minY = box.y;
                e.maxX = box.x + box.width;
                e.maxY = box.y + box.height;
            }
            widest = std::max(widest, e.maxX - e.minX);
        }
        widest_[l] = widest;
        triggers_[l] = triggers;
    }
    // Only the lists a sweep walks in order are sorted: a layer swept against itself, and the smaller side
    // of two layers that touch (the other side looks its colliders up in it). Thousands of bees that ignore
    // one another are left in any order, which spares the sort all their passing.
    bool ordered[kLayers] = {};
    for (int la = 0; la < kLayers; ++la) {
        if (layers_[la].empty())
            continue;
        ordered[la] = ordered[la] || (LayersTouch(la, la) && triggers_[la] > 0);
        for (int lb = la + 1; lb < kLayers; ++lb) {
            if (!layers_[lb].empty() && LayersTouch(la, lb) && triggers_[la] + triggers_[lb] > 0)
                ordered[layers_[lb].size() < layers_[la].size() ? lb : la] = true;
        }
    }
    for (int l = 0; l < kLayers; ++l) {
        if (!ordered[l]) {
            sorted_[l] = false;
            continue;
        }
        // A list left unsorted in the last phase is sorted in one go.
        SortLayer(l, sorted_[l] ? unsorted_[l] : layers_[l].size());
        sorted_[l] = true;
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
    const auto before = [](const Entry& x, const Entry& y) { return x.minX < y.minX; };
    // Many newcomers at once (a zone full of bees appearing) are sorted in one go; otherwise the list is
    // nearly in order and insertion moves only what passed a neighbour.
    if (unsorted > 32) {
        std::sort(list.begin(), list.end(), before);
        return;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (!before(list[i], list[i - 1]))
            continue;
        const Entry moving = list[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = moving;
    }
}

inline std::size_t Physics2D::FindPair(std::uint32_t slotP, std::uint32_t slotQ) const {
    // Among the contacts of whichever has fewer: a bee touches one or two things, a generator many bees.
    const auto& ofP = slots_[slotP].pairs;
    const auto& ofQ = slots_[slotQ].pairs;
    const bool byP = ofP.size() <= ofQ.size();
    const std::uint32_t other = byP ? slotQ : slotP;
    const std::uint32_t* index = byP ? ofP.data() : ofQ.data();
    const std::uint32_t* const end = index + (byP ? ofP.size() : ofQ.size());
    const Pair* const pairs = pairs_.data();
    for (; index != end; ++index) {
        if (pairs[*index].slotA == other || pairs[*index].slotB == other)
            return *index;
    }
    return kNoPair;
}

void Physics2D::Began(std::uint32_t slotP, std::uint32_t slotQ) {
    Collider2D* a = slots_[slotP].collider;
    Collider2D* b = slots_[slotQ].collider;
    if (b->physicsId_ < a->physicsId_) {
        std::swap(a, b);
        std::swap(slotP, slotQ);
    }
    const Contact contact{a->physicsId_, b->physicsId_, a, b};
    const auto index = static_cast<std::uint32_t>(pairs_.size());
    pairs_.push_back({contact, slotP, slotQ, phase_});
    slots_[slotP].pairs.push_back(index);
    slots_[slotQ].pairs.push_back(index);
    began_.push_back(contact);
}

void Physics2D::RemovePair(std::size_t index) {
    const auto unlist = [this](std::uint32_t slot, std::uint32_t what) {
        auto& list = slots_[slot].pairs;
        const auto it = std::find(list.begin(), list.end(), what);
        *it = list.back();
        list.pop_back();
    };
    const auto renumber = [this](std::uint32_t slot, std::uint32_t from, std::uint32_t to) {
        auto& list = slots_[slot].pairs;
        *std::find(list.begin(), list.end(), from) = to;
    };
    const auto i = static_cast<std::uint32_t>(index);
    unlist(pairs_[i].slotA, i);
    unlist(pairs_[i].slotB, i);
    const auto last = static_cast<std::uint32_t>(pairs_.size() - 1);
    if (i != last) {
        pairs_[i] = pairs_[last];
        renumber(pairs_[i].slotA, last, i);
        renumber(pairs_[i].slotB, last, i);
    }
    pairs_.pop_back();
}

namespace {

// Calls `near` with each active entry from `q` on (up to `end`, or the first that starts to the right of
// `p`) whose bounds overlap p's. The entries are read through plain pointers held here, so the loop stays in
// registers: it runs for every neighbour along x, and most of them are apart along y.
template <class Entry, class F>
void ForEachNear(const Entry& p, const Entry* q, const Entry* end, F&& near) {
    const float minX = p.minX;
    const float maxX = p.maxX;
    const float minY = p.minY;
    const float maxY = p.maxY;
    for (; q != end && q->minX <= maxX; ++q) {
        if (q->minY > maxY || minY > q->maxY || minX > q->maxX || !q->active)
            continue;
        near(*q);
    }
}

}  // namespace

void Physics2D::Test(const Entry& p, const Entry& q) {
    if (!p.trigger && !q.trigger)
        return;
    const Slot& sp = slots_[p.slot];
    const Slot& sq = slots_[q.slot];
    if (sp.object == sq.object)
        return;
    if (!Shape2D::Overlap(sp.shape, sq.shape))
        return;
    // Most pairs found were found in the last phase too: stamped again.
    const std::size_t known = FindPair(p.slot, q.slot);
    if (known != kNoPair) {
        pairs_[known].seen = phase_;
        return;
    }
    Began(p.slot, q.slot);
}

void Physics2D::FindContacts() {
    const auto test = [this](const Entry& p) { return [this, &p](const Entry& q) { Test(p, q); }; };
    for (int la = 0; la < kLayers; ++la) {
        const auto& listA = layers_[la];
        if (listA.empty())
            continue;
        const Entry* const beginA = listA.data();
        const Entry* const endA = beginA + listA.size();
        // Only pairs with a trigger report anything: a layer of plain colliders (still generators and
        // bases) is not swept against itself, nor against another layer without triggers.
        if (LayersTouch(la, la) && triggers_[la] > 0) {
            for (const Entry* p = beginA; p != endA; ++p) {
                if (p->active)
                    ForEachNear(*p, p + 1, endA, test(*p));
            }
        }
        for (int lb = la + 1; lb < kLayers; ++lb) {
            const auto& listB = layers_[lb];
            if (listB.empty() || !LayersTouch(la, lb) || triggers_[la] + triggers_[lb] == 0)
                continue;
            if (!sorted_[la] || !sorted_[lb]) {
                if (sorted_[lb]) {
                    SweepInto(la, lb);
                } else {
                    SweepInto(lb, la);
                }
                continue;
            }
            // Both lists are in order along x, so the first collider of B that can reach the next one of A
            // only ever moves on.
            const Entry* first = listB.data();
            const Entry* const endB = first + listB.size();
            const float widest = widest_[lb];
            for (const Entry* p = beginA; p != endA; ++p) {
                if (!p->active)
                    continue;
                const float from = p->minX - widest;
                while (first != endB && first->minX < from) ++first;
                ForEachNear(*p, first, endB, test(*p));
            }
        }
    }
}

// Each collider of `layer` starts at the first collider of `sorted` that reaches its left edge, or that
// follows one that does (the furthest right edge so far, `reach_`, only grows along the list), found through
// a table of where each stretch of that reach begins; the sweep then stops at the first that starts right of
// it.
void Physics2D::SweepInto(int layer, int sorted) {
    const auto& list = layers_[sorted];
    const std::size_t n = list.size();
    reach_.resize(n);
    float reach = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        if (list[i].maxX > reach)  // a bound that is not a number reaches nothing
            reach = list[i].maxX;
        reach_[i] = reach;
    }
    // Buckets of reach, n of them over its span (one when it is all alike or not finite); starts_[k] is the
    // first entry whose reach falls in bucket k or later. The same bucketOf places both the entries and the
    // colliders looking them up, and it never decreases, so a lookup starts at or before its first entry.
    const float x0 = reach_.front();
    const float span = reach_.back() - x0;
    const std::size_t buckets = span > 0 && std::isfinite(span) ? n : 0;
    const float scale = buckets > 0 ? static_cast<float>(buckets) / span : 0;
    const float last = static_cast<float>(buckets);
    // Held to the table; what is not a number goes to bucket 0, and the sweep from there stops at once.
    const auto bucketOf = [&](float x) {
        return static_cast<std::size_t>(std::min(std::max(0.0f, (x - x0) * scale), last));
    };
    starts_.assign(buckets + 1, static_cast<std::uint32_t>(n));
    starts_[0] = 0;
    std::size_t filled = 0;  // buckets up to here have their start
    for (std::size_t i = 0; i < n; ++i) {
        for (const std::size_t b = bucketOf(reach_[i]); filled < b;)
            starts_[++filled] = static_cast<std::uint32_t>(i);
    }
    const Entry* const begin = list.data();
    const Entry* const end = begin + n;
    for (const Entry& p : layers_[layer]) {
        if (!p.active)
            continue;
        std::size_t at = starts_[bucketOf(p.minX)];
        while (at < n && reach_[at] < p.minX) ++at;
        ForEachNear(p, begin + at, end, [this, &p](const Entry& other) { Test(p, other); });
    }
}

void Physics2D::Step(World& /*world*/) {
    Refresh();
    ended_.clear();
    began_.clear();
    ++phase_;
    FindContacts();  // stamps the contacts found again, lists the new ones in began_
    for (std::size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].seen == phase_) {
            ++i;
            continue;
        }
        ended_.push_back(pairs_[i].contact);
        RemovePair(i);  // the last one moves here: look at i again
    }
    // Told in the order of the pairs' ids, whatever order the sweep met them in.
    std::sort(ended_.begin(), ended_.end());
    std::sort(began_.begin(), began_.end());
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
    const bool listed = collider.physics_ == this;
    const std::uint32_t slot = static_cast<std::uint32_t>(collider.physicsSlot_);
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
    if (listed) {
        // A contact whose start is still to be told in this phase never began for its handlers: neither is.
        const std::size_t owedBefore = ending.size();
        auto& own = slots_[slot].pairs;
        while (!own.empty()) {
            const std::uint32_t index = own.back();
            const Contact c = pairs_[index].contact;
            const bool startDue = std::any_of(began_.begin(), began_.end(), [&](const Contact& b) {
                return b.colliderA != nullptr && b.a == c.a && b.b == c.b;
            });
            if (!startDue)
                ending.push_back(c);
            RemovePair(index);  // takes it off `own` too
        }
        std::sort(ending.begin() + static_cast<std::ptrdiff_t>(owedBefore), ending.end());
    }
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

// Every active and enabled component of the object, unless the object is inactive or going away, as the
// list stood when the call began: a handler may add or destroy components. The list is copied as plain
// pointers, and each one is looked for in the object's list before it is called, so one destroyed meanwhile
// is skipped. `call` returns false once the report is gone (a collider of the pair went): the object
// itself may be gone then, so nothing of it is read again.
template <class F>
void Physics2D::CallComponents(GameObject& object, F&& call) {
    if (!object.activeInHierarchy() || object.doomed())
        return;
    const std::size_t base = callees_.size();
    const std::size_t count = object.components().size();
    for (const auto& c : object.components()) callees_.push_back(c.get());
    for (std::size_t k = 0; k < count; ++k) {
        Component* c = callees_[base + k];
        const auto& now = object.components();
        const bool there = (k < now.size() && now[k].get() == c) ||
                           std::any_of(now.begin(), now.end(), [c](const auto& p) { return p.get() == c; });
        if (!there || !c->isActiveAndEnabled() || c->destroying() || !c->awake())
            continue;
        if (!call(*c))
            break;
    }
    callees_.resize(base);
}

void Physics2D::Report(Contact contact, bool enter) {
    Telling telling{contact.colliderA, contact.colliderB};
    telling_.push_back(&telling);
    const auto tell = [&](Collider2D* self, Collider2D* other) {
        if (telling.gone)
            return;
        CallComponents(self->gameObject(), [&](Component& c) {
            if (enter) {
                c.OnTriggerEnter2D(*other);
            } else {
                c.OnTriggerExit2D(*other);
            }
            return !telling.gone;  // one side went during this handler
        });
    };
    tell(contact.colliderA, contact.colliderB);
    tell(contact.colliderB, contact.colliderA);
    telling_.pop_back();
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.physicsId_ == 0 || b.physicsId_ == 0 || a.physics_ != this || b.physics_ != this)
        return false;
    const std::size_t index =
        FindPair(static_cast<std::uint32_t>(a.physicsSlot_), static_cast<std::uint32_t>(b.physicsSlot_));
    return index != kNoPair;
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
