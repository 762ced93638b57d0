#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// A seedable pseudo-random source. The same seed gives the same sequence on every machine: the mapping from
// raw bits to ranges is our own, not the standard library's distributions (which differ between vendors).
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, maxInclusive].
    float Range(float min, float maxInclusive);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    std::uint32_t NextUInt() { return static_cast<std::uint32_t>(engine_()); }

    // The process-wide source that game code draws from; tests seed it.
    static Random& Shared();

private:
    std::mt19937 engine_;
};

}  // namespace Engine
