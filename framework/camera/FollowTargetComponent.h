#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Modules::Framework::Camera {

// Follows the scene's "BrunnenTarget" at constant speed, in x and y only: z stays where it was at start.
class FollowTargetComponent : public Engine::Component {
public:
    static constexpr const char* kTargetName = "BrunnenTarget";

    float speed = 3;
    float tolerance = 0.01f;

    void Start() override;
    void Update() override;

    // `teleport` is accepted for callers that ask for it; the follower always travels.
    void FollowTarget(Engine::Transform* target, bool teleport = false);

    template <class V>
    void Visit(V& v) {
        v("speed", speed);
        v("tolerance", tolerance);
    }

private:
    Engine::Ref<Engine::GameObject> target;
    Engine::Vec3 backupPosition;
};

}  // namespace Modules::Framework::Camera
