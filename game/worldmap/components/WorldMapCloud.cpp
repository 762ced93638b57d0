/*
 * Picks a cloud's size, travel time and picture at random in Start, then leaves its movement to a
 * tween that destroys the object on arrival.
 */
#include "game/worldmap/components/WorldMapCloud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void WorldMapCloud::Start() {
    Engine::Random& random = Engine::Random::Shared();
    const float s = random.Range(0.8f, 2.0f);
    transform().SetLocalScale({s, s, 1});
    // The time is drawn without regard to distance, so speeds differ: the 55 units from -25 to 30
    // take 20 seconds at 2.75 units per second.
    const int seconds = random.Range(20, 40);
    // The path begins at the position read here, so the cloud has to be placed before Start runs.
    const Engine::Vec3 p = transform().position();
    Engine::World* w = &world();
    Engine::GameObject* self = &gameObject();
    Engine::Tweens::Of(world())
        .Move(transform(), {kTargetX, p.y, p.z}, static_cast<float>(seconds))
        .SetEase(Engine::Ease::Linear)
        .OnComplete([w, self] { w->Destroy(*self); });
    if (!cloudSprites.empty()) {
        if (auto* renderer = gameObject().GetComponent<Engine::SpriteRenderer>())
            renderer->sprite = cloudSprites[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(cloudSprites.size())))];
    }
}

APIARY_REGISTER_COMPONENT(WorldMapCloud);
