#pragma once

#include <cstdint>

namespace Modules::Game::WorkerZone::DataObjects {

// A zone's booster: charges left and the Unix time at which an empty booster refills.
struct BoosterData {
    std::int32_t numCharges = 0;
    std::int32_t timeRecharge = 0;

    bool operator==(const BoosterData&) const = default;

    template <class V>
    void Visit(V& v) {
        v("numCharges", numCharges);
        v("timeRecharge", timeRecharge);
    }
};

}  // namespace Modules::Game::WorkerZone::DataObjects
