/*
 * Gives both generators the same seed, so each restarts from a known state.
 */
#include "app/GameRandom.h"

#include "engine/core/Random.h"
#include "framework/utilities/ListHelper.h"

void SeedGameRandom(std::uint32_t seed) {
    Engine::Random::Shared().Seed(seed);
    Modules::Framework::Utilities::ListHelper::rng().Seed(seed);
}
