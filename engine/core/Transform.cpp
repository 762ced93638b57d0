/*
 * Derives world placements lazily and keeps them until something up the chain changes. A change
 * marks the object and everything below it out of date; the next read runs Refresh, which first
 * has the parent placed and then combines the parent's placement with the local values.
 * Reparenting moves ownership between sibling lists, and then brings placement, doomed state and
 * active state in line with the new parent, in that order.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

void Transform::Refresh() const {
    const Transform* p = parent();
    if (p == nullptr) {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    } else {
        // Placed refreshes the parent first if need be, so one read deep in the tree brings the
        // whole chain above it up to date.
        const Placement& up = p->Placed();
        world_.position = Place(up, localPosition_);
        world_.rotation = up.rotation + localRotation_;
        world_.scale = Vec3::Scale(up.scale, localScale_);
    }
    // Most refreshes follow a move, not a turn: the sine and cosine are kept while the angle is the same.
    if (world_.rotation != sinCosOf_) {
        const float r = world_.rotation * kDegToRad;
        world_.cos = std::cos(r);
        world_.sin = std::sin(r);
        sinCosOf_ = world_.rotation;
    }
    // Compared exactly, since upright replaces the arithmetic by a plain offset. A local turn of
    // -30 under a parent at 30 gives 0 and counts as upright; 360 does not.
    world_.upright =
        world_.rotation == 0 && world_.scale.x == 1 && world_.scale.y == 1 && world_.scale.z == 1;
    dirty_ = false;
    // This child is now up to date, so the parent's next change has to walk its children again.
    if (parent_ != nullptr)
        parent_->childrenDirty_ = false;
}

void Transform::InvalidateTree() {
    dirty_ = true;
    ++changes_;
    InvalidateChildren();
}

void Transform::InvalidateChildren() {
    if (childrenDirty_)
        return;  // none has been placed since they were last marked (a bee's model, in a run without drawing)
    for (const auto& child : owner_->children_) child->transform_.Invalidate();
    childrenDirty_ = true;
}

// Undoes Place in reverse order: offset, turn, scale. With p at (1, 2), turned 90 and scaled by 2,
// world (1, 4) gives d (0, 2), turned back (2, 0), and local (1, 0). An axis scaled to zero cannot
// be undone and yields 0.
Vec3 Transform::TurnBack(const Placement& p, Vec3 world) {
    const Vec3 origin = p.position;
    // Turned back by the world rotation: its cosine, and its sine negated.
    const Vec2 d{world.x - origin.x, world.y - origin.y};
    const Vec2 rotated{d.x * p.cos + d.y * p.sin, d.y * p.cos - d.x * p.sin};
    const Vec3 scale = p.scale;
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(rotated.x, scale.x), div(rotated.y, scale.y), div(world.z - origin.z, scale.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner_;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent())
        return;
    for (GameObject* a = target; a != nullptr; a = a->parent()) {
        if (a == &self)
            return;  // never under its own descendant
    }
    // Read before the links change, as they derive through the old parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    auto& from = self.world().SiblingsOf(self);
    std::unique_ptr<GameObject> owned;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == &self) {
            owned = std::move(*it);
            from.erase(it);
            break;
        }
    }
    // A detached root is held by its builder and is in no sibling list; nothing has been altered
    // yet.
    if (!owned)
        return;
    self.world().TreeChanged();
    self.parent_ = target;
    parent_ = target != nullptr ? &target->transform_ : nullptr;
    self.RecomputeDoomed(target != nullptr && target->doomed_);
    auto& to = target ? target->children_ : self.world().roots_;
    to.push_back(std::move(owned));
    InvalidateTree();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent() ? parent()->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }

    const bool wasActive = self.activeInHierarchy();
    self.UpdateActiveInHierarchy(target ? target->activeInHierarchy() : true);
    if (!self.inScene())
        return;
    if (wasActive && !self.activeInHierarchy())
        self.world().DeactivateTree(self);
    if (!wasActive && self.activeInHierarchy())
        self.world().ActivateTree(self);
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_->children();
    if (index < 0 || index >= static_cast<int>(c.size()))
        return nullptr;
    return &c[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = owner_->Find(path);
    return o ? &o->transform() : nullptr;
}

}  // namespace Engine
