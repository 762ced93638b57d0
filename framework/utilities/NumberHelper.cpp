#include "framework/utilities/NumberHelper.h"

#include <cstdint>
#include <initializer_list>

namespace Modules::Framework::Utilities {

int NumberHelper::CountIncremental(int from, int to) {
    // 64 bits: the distance between two ints can exceed the int range.
    const std::int64_t d = static_cast<std::int64_t>(to) - from;
    if (d == 0)
        return to;
    const std::int64_t distance = d > 0 ? d : -d;
    std::int64_t step = 1;
    for (const std::int64_t s : {1000000, 100000, 10000, 1000, 100, 10}) {
        if (distance > s) {
            step = s;
            break;
        }
    }
    return static_cast<int>(d > 0 ? from + step : from - step);
}

}  // namespace Modules::Framework::Utilities
