#pragma once

#include <cstdint>

// Seeds every random source the game draws from (the shared one and the list shuffles), so that a run with
// the same seed and the same inputs plays out the same: the drawn missions, the bees' choices, the
// particles' scatter.
void SeedGameRandom(std::uint32_t seed);
