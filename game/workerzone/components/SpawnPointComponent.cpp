/*
 * Picks random points around a spawn point by drawing an angle and a distance from the shared
 * random source.
 */
#include "game/workerzone/components/SpawnPointComponent.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

Engine::Vec2 SpawnPointComponent::GetRandomPosition() const {
    Engine::Random& random = Engine::Random::Shared();
    // Angle is drawn before distance; swapping them would change the points a seeded run gives.
    const float angle = random.Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
    const float distance = random.Range(0.0f, radius);
    return position() + Engine::Vec2{std::cos(angle), std::sin(angle)} * distance;
}

APIARY_REGISTER_COMPONENT(SpawnPointComponent);

}  // namespace Modules::Game::WorkerZone::Components
