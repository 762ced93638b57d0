#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Placement of an object relative to its parent: position, rotation about z in degrees, and scale. World
// values are derived through the parent chain on request.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    float rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);

    // Parent-space point to world space and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Moves the object under `newParent` (null: to the scene root). With `worldPositionStays` the object keeps
    // its place in the world and its local values change; without, it keeps its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by relative path ("Visual/Icon").
    Transform* Find(std::string_view path) const;

private:
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace Engine
