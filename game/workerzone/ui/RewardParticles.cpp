/*
 * Converts a screen point to a particle pool's layer by undoing the offset and scale of the pool's
 * rectangle, then applying the pool's transform.
 */
#include "game/workerzone/ui/RewardParticles.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/particles/ParticleSystem.h"

namespace Modules::Game::WorkerZone::UI {

Engine::Vec2 PointInLayer(const Particles::ParticleSystem& pool, Engine::Vec2 screenPoint) {
    const auto* rect = pool.gameObject().GetComponent<Engine::RectTransform>();
    Engine::Vec2 local = screenPoint;
    if (rect != nullptr) {
        const Engine::Rect area = rect->screenRect();
        const Engine::Vec2 scale = rect->scale();
        // With the corner at x 100 and a scale of 2, screen x 500 becomes 200; a zero scale gives
        // 0 instead of a division by zero.
        local = {scale.x != 0 ? (screenPoint.x - area.x) / scale.x : 0,
                 scale.y != 0 ? (screenPoint.y - area.y) / scale.y : 0};
    }
    const Engine::Vec3 world = pool.transform().TransformPoint({local.x, local.y, 0});
    return {world.x, world.y};
}

}  // namespace Modules::Game::WorkerZone::UI
