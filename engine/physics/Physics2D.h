#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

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
// Colliders are grouped by layer, sorted along x and swept, so only neighbours are compared; two layers set
// to ignore each other are never compared at all, so thousands of bees that ignore one another cost in
// proportion to their number, not its square.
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
    std::size_t contactCount() const { return contacts_.size(); }

    // Called by colliders.
    void Register(Collider2D& collider);
    void Forget(Collider2D& collider);

private:
    struct Contact {
        std::uint64_t a = 0;  // the smaller id
        std::uint64_t b = 0;
        Ref<Collider2D> colliderA;
        Ref<Collider2D> colliderB;
        bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
    };

    std::vector<Collider2D*> ActiveColliders() const;
    void Report(const Contact& contact, bool enter);

    std::uint32_t ignored_[32] = {};  // bit b of ignored_[a]: layers a and b never touch
    std::vector<Ref<Collider2D>> colliders_;
    std::vector<Contact> contacts_;  // sorted
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine
