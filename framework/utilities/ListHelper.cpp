/*
 * Holds the shared generator in a function-local static, so the clock is read only on the first
 * call.
 */
#include "framework/utilities/ListHelper.h"

#include <chrono>

namespace Modules::Framework::Utilities {

Engine::Random& ListHelper::rng() {
    // The mask keeps the low 32 bits of the tick count, which are the ones that change from run to
    // run.
    static Engine::Random generator(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0xffffffffu));
    return generator;
}

}  // namespace Modules::Framework::Utilities
