#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 scale = lossyScale();
    const Vec2 scaled{local.x * scale.x, local.y * scale.y};
    const Vec2 rotated = Rotate(scaled, rotation());
    const Vec3 origin = position();
    return {origin.x + rotated.x, origin.y + rotated.y, origin.z + local.z * scale.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 origin = position();
    const Vec2 rotated = Rotate(Vec2{world.x - origin.x, world.y - origin.y}, -rotation());
    const Vec3 scale = lossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(rotated.x, scale.x), div(rotated.y, scale.y), div(world.z - origin.z, scale.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner_;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent()) return;
    for (GameObject* a = target; a != nullptr; a = a->parent()) {
        if (a == &self) return;  // never under its own descendant
    }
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
    if (!owned) return;
    self.parent_ = target;
    auto& to = target ? target->children_ : self.world().roots_;
    to.push_back(std::move(owned));

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent() ? parent()->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }

    const bool wasActive = self.activeInHierarchy();
    self.UpdateActiveInHierarchy(target ? target->activeInHierarchy() : true);
    if (!self.inScene()) return;
    if (wasActive && !self.activeInHierarchy()) self.world().DeactivateTree(self);
    if (!wasActive && self.activeInHierarchy()) self.world().ActivateTree(self);
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_->children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = owner_->Find(path);
    return o ? &o->transform() : nullptr;
}

}  // namespace Engine
