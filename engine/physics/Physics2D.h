#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Shape2D.h"

namespace Engine {

class Collider2D;
class GameObject;

// 2D trigger contacts (`world.System<Physics2D>()`, made by the first collider that is enabled).
//
// In the physics phase of every frame it finds which pairs of active colliders overlap, where at least one of
// the two is a trigger and they sit on different objects, and tells every active and enabled component of
// both objects once when a pair starts touching (OnTriggerEnter2D) and once when it stops (OnTriggerExit2D).
// A pair stops touching when the outlines part, when either collider is disabled, its object deactivated or
// marked for destruction (at the next physics phase), and at the latest when either is destroyed (at once,
// while both still exist). Components of an object that is inactive or being destroyed are not told.
//
// Colliders are grouped by layer and swept along x, so only neighbours are compared; two layers set to ignore
// each other are never compared at all, so thousands of bees that ignore one another cost in proportion to
// their number, not its square. A layer swept against itself is kept sorted along x from frame to frame (a
// frame re-sorts by insertion, which moves only what moved past a neighbour); of two layers that touch, the
// smaller is kept sorted and each collider of the other finds where its reach starts in it through a table,
// so the bees' own layer, which ignores itself, is never sorted at all. The lists hold small entries (bounds,
// flags, a slot number); the rest of a collider's state sits in a slot that never moves.
// The contacts are carried from frame to frame as plain pointers, each listed by the slots of both its
// colliders, so a pair found again is looked up among the few contacts of one of them and stamped, and what
// was not stamped has ended: no list of the frame's contacts is sorted or compared (the few starts and ends
// are told in the order of the pairs' ids). A collider leaves every list (and the reports still due) when it
// is forgotten, so none of them can outlive it.
class Physics2D : public WorldSystem {
public:
    explicit Physics2D(World& world);

    FramePhase Phase() const override { return FramePhase::Physics; }
    void Step(World& world) override;

    // The topmost active collider whose outline holds `point` (triggers included): the one nearest the camera
    // (smallest world z), on equal z the one later in hierarchy order, which is drawn last. Null when none.
    static Collider2D* OverlapPoint(const World& world, Vec2 point);
    // Every active collider holding `point`, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(const World& world, Vec2 point);

    static Physics2D& Of(World& world) { return world.System<Physics2D>(); }

    // Two layers (0 to 31) that report no contacts between each other; a layer may ignore itself.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersTouch(int a, int b) const;

    // Whether the two are in contact as of the last physics phase.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    std::size_t contactCount() const { return pairs_.size(); }

    // Called by colliders.
    void Register(Collider2D& collider);
    void Forget(Collider2D& collider);

    // Called by a collider that goes without having been forgotten: it leaves every list, unreported.
    void Drop(Collider2D& collider);

    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D() override;

private:
    static constexpr int kLayers = 32;

    // A collider's entry in its layer's list, all the sweep and the sort read: its bounds as of the last
    // physics phase and its slot. Small, so that the sort moves little.
    struct Entry {
        float minX = 0;
        float maxX = 0;
        float minY = 0;
        float maxY = 0;
        std::uint32_t slot = 0;
        bool active = false;
        bool trigger = false;
    };
    // What stays with a collider while its entry moves: its outline, what that was worked out from (so that
    // a still collider keeps it) and the contacts it is in. A slot is freed when its entry is dropped.
    struct Slot {
        Collider2D* collider = nullptr;      // null once forgotten (or free)
        const GameObject* object = nullptr;  // the collider's, which it never leaves
        Shape2D shape;
        std::uint64_t placement = ~std::uint64_t{0};
        Vec2 offset;
        Vec2 measures;
        std::vector<std::uint32_t> pairs;  // places in pairs_ of its contacts
    };
    struct Contact {
        std::uint64_t a = 0;  // the smaller id
        std::uint64_t b = 0;
        Collider2D* colliderA = nullptr;  // null in a report list once it has been told or scrubbed
        Collider2D* colliderB = nullptr;
        bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    // A contact carried from phase to phase, listed by both its colliders' slots.
    struct Pair {
        Contact contact;
        std::uint32_t slotA = 0;
        std::uint32_t slotB = 0;
        std::uint64_t seen = 0;  // the last phase that found it
    };
    // A report being told right now; a collider forgotten meanwhile marks it gone, so its handlers stop.
    struct Telling {
        const Collider2D* a;
        const Collider2D* b;
        bool gone = false;
    };

    std::vector<Collider2D*> ActiveColliders() const;
    void Refresh();
    void Compact();
    bool RefreshOutlines();
    void SortLayer(int layer, std::size_t unsorted);
    void FindContacts();
    // The colliders of `layer`, in any order, against those of `sorted`, which is in order along x.
    void SweepInto(int layer, int sorted);
    // Two entries whose bounds overlap: a contact when one is a trigger, they sit on different objects and
    // the outlines overlap. Kept out of the sweep's loop, which runs far more often.
    [[gnu::noinline]] void Test(const Entry& p, const Entry& q);
    // The two (different objects, one a trigger) started to overlap in this phase.
    void Began(std::uint32_t slotP, std::uint32_t slotQ);
    // The place in pairs_ of the contact between the two slots, or ~0 when there is none (inline: the sweep
    // asks for every pair it finds).
    std::size_t FindPair(std::uint32_t slotP, std::uint32_t slotQ) const;
    void RemovePair(std::size_t index);
    template <class F>
    void CallComponents(GameObject& object, F&& call);
    void Report(Contact contact, bool enter);
    // Tells each entry still in `due` (one scrubbed meanwhile is null), taking it off first.
    void TellDue(std::vector<Contact>& due, bool enter);
    void Unlist(Collider2D& collider);
    // Takes the collider out of every list and returns the contacts whose end its handlers are owed.
    std::vector<Contact> Unlink(Collider2D& collider);

    std::uint32_t ignored_[kLayers] = {};  // bit b of ignored_[a]: layers a and b never touch
    std::vector<Entry> layers_[kLayers];   // those a sweep walks in order: sorted by minX
    std::size_t unsorted_[kLayers] = {};   // entries added to a layer since its last sort
    bool sorted_[kLayers] = {};            // the list was put in order in the last physics phase
    float widest_[kLayers] = {};           // the widest active bounds of each layer
    std::size_t triggers_[kLayers] = {};   // the active triggers of each layer
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    bool holes_ = false;          // some collider was forgotten since the last physics phase
    std::vector<Pair> pairs_;     // the contacts as of the last physics phase, in no order
    std::uint64_t phase_ = 0;     // counts physics phases, for Pair::seen
    std::vector<Contact> ended_;  // reports still due in this phase
    std::vector<Contact> began_;
    std::vector<Telling*> telling_;
    std::vector<std::vector<Contact>*> dueExits_;  // ends being told: this phase's, and a forgotten one's
    std::vector<float> reach_;                     // SweepInto's furthest right edge along the sorted list
    std::vector<std::uint32_t> starts_;            // and where each stretch of it begins
    std::vector<Component*> callees_;  // the components being told, a stretch per report under way
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine
