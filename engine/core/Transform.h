#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Placement of an object relative to its parent: position, rotation about z in degrees, and scale. World
// values are derived through the parent chain and kept until a local value of this object or of one above
// it changes, or the object moves to another parent; then this object and everything below it derive them
// afresh on their next read.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        // Moved under a parent whose placement stands (a bee in its zone, every frame): the new world
        // position is worked out at once, as a read would, and only what lies below is marked out of date.
        if (!dirty_ && (parent_ == nullptr || !parent_->dirty_)) {
            world_.position = parent_ != nullptr ? Place(parent_->world_, p) : p;
            ++changes_;
            InvalidateChildren();
            return;
        }
        Invalidate();
    }
    void SetLocalRotation(float degrees) {
        // The same angle again (a bee's model held upright every frame) leaves the placement as it is.
        if (degrees == localRotation_)
            return;
        localRotation_ = degrees;
        Invalidate();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Invalidate();
    }

    Vec3 position() const { return Placed().position; }
    float rotation() const { return Placed().rotation; }
    Vec3 lossyScale() const { return Placed().scale; }
    void SetPosition(Vec3 world) {
        SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
    }
    void SetRotation(float worldDegrees) {
        SetLocalRotation(parent_ != nullptr ? worldDegrees - parent_->rotation() : worldDegrees);
    }

    // Parent-space point to world space and back.
    Vec3 TransformPoint(Vec3 local) const { return Place(Placed(), local); }
    Vec3 InverseTransformPoint(Vec3 world) const {
        const Placement& p = Placed();
        return p.upright ? world - p.position : TurnBack(p, world);
    }

    // Counts up each time this object's world placement is marked out of date (a change of it or of
    // anything up the chain): equal counts mean an unchanged placement, for caches built from it.
    std::uint64_t changeCount() const { return changes_; }

    Transform* parent() const { return parent_; }
    // Moves the object under `newParent` (null: to the scene root). With `worldPositionStays` the object
    // keeps its place in the world and its local values change; without, it keeps its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by relative path ("Visual/Icon").
    Transform* Find(std::string_view path) const;

private:
    friend class World;

    // The world placement, with the sine and cosine of the world rotation that placing children needs.
    struct Placement {
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        float cos = 1;
        float sin = 0;
        // Neither turned nor scaled (a zone, most parents): placing is a plain offset, with the same result.
        bool upright = true;
    };

    const Placement& Placed() const {
        if (dirty_)
            Refresh();
        return world_;
    }
    void Refresh() const;
    // This object's and every descendant's world placement are out of date. A dirty object's descendants
    // are all dirty already (a placement is only refreshed after its parent's), so the walk stops there.
    void Invalidate() {
        if (!dirty_)
            InvalidateTree();
    }
    void InvalidateTree();
    void InvalidateChildren();
    static Vec3 TurnBack(const Placement& p, Vec3 world);
    // Parent-space point to world space through the parent's placement `p`.
    static Vec3 Place(const Placement& p, Vec3 local) {
        if (p.upright)
            return p.position + local;
        const Vec2 scaled{local.x * p.scale.x, local.y * p.scale.y};
        const Vec2 rotated{scaled.x * p.cos - scaled.y * p.sin, scaled.x * p.sin + scaled.y * p.cos};
        return {p.position.x + rotated.x, p.position.y + rotated.y, p.position.z + local.z * p.scale.z};
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;  // the owner's parent's, kept with it
    mutable Placement world_;
    mutable float sinCosOf_ = 0;  // the world rotation that world_.cos and world_.sin belong to
    mutable bool dirty_ = true;
    // Every child is out of date: none has been placed since. A child joins out of date, and placing one
    // clears this, so marking them all again can be skipped while it holds.
    mutable bool childrenDirty_ = false;
    std::uint64_t changes_ = 0;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace Engine
