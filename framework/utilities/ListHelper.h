#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

#include "engine/core/Random.h"

namespace Modules::Framework::Utilities {

class ListHelper {
public:
    // The one generator every shuffle draws from: made on first use, seeded from the clock. Tests seed it.
    static Engine::Random& rng();

    // Fisher–Yates from the end, in place, for anything with std::size and operator[]. An element may stay
    // where it is; a list of fewer than two elements draws nothing.
    template <class List>
    static void Shuffle(List& list) {
        std::size_t k = std::size(list);
        while (k > 1) {
            const auto j = static_cast<std::size_t>(rng().Range(0, static_cast<int>(k)));
            --k;
            using std::swap;
            swap(list[j], list[k]);
        }
    }
};

}  // namespace Modules::Framework::Utilities
