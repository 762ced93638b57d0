#pragma once

namespace Modules::Framework::Utilities {

class NumberHelper {
public:
    // The next value of a counter running from `from` toward `to`: one step of the largest power of ten
    // (up to a million) that is still smaller than the distance left, or 1. Never overshoots.
    static int CountIncremental(int from, int to);
};

}  // namespace Modules::Framework::Utilities
